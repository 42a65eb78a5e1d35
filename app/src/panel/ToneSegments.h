// The application section's two controls: the three-way selector of the tone text is checked in
// for one application, with a caption naming its default and offering to reset to it, and the
// panel's on/off switch.
#pragma once

#include "preferences/Tone.h"
#include "ui/Controls.h"
#include "ui/Motion.h"

#include <QLabel>
#include <QList>
#include <QWidget>

#include <functional>

namespace quillmore {

class Settings;

class ToneSegments : public QWidget {
    Q_OBJECT

public:
    // Follows `settings`: rebuilt whenever it announces a change of the application tones.
    ToneSegments(Settings& settings, QString app, QWidget* parent = nullptr);
    void setApp(const QString& app);
    const QString& app() const { return app_; }

    // The segment's tooltip; the default tone's ends " (default here)".
    static QString tooltip(Tone tone, bool isDefault);
    struct Caption {
        QString text;
        bool offersReset = false;
    };
    static Caption caption(Tone current, Tone fallback);
    // The highlight under segment `index` of a padded row of `size`.
    static QRectF highlight(const QSizeF& size, int index);

    // What is shown now.
    Tone current() const { return current_; }
    const Caption& shownCaption() const { return caption_; }
    QList<QAbstractButton*> segments() const;
    QAbstractButton* resetButton() const { return reset_; }

private:
    class Track;
    void rebuild(bool animated);

    Settings& settings_;
    QString app_;
    Tone current_ = Tone::neutral;
    Caption caption_;
    Track* track_;
    QLabel* captionLabel_;
    LinkAction* reset_;
};

// A 38 × 22 capsule with a sliding knob. It keeps no state: a click calls `toggle`, and the
// parent passes the new position.
class StickerSwitch : public PressableButton {
    Q_OBJECT

public:
    StickerSwitch(bool isOn, const QString& label, QWidget* parent = nullptr);
    void setOn(bool isOn);
    bool isOn() const { return isOn_; }
    void setLabel(const QString& label);
    QSize sizeHint() const override { return {38, 22}; }

    // The knob's centre from the track's leading edge.
    static qreal knobCentre(bool isOn);

    std::function<void()> toggle = [] {};

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override;
    void nextCheckState() override {}

private:
    bool isOn_;
    AnimatedValue position_;  // 0 off, 1 on
};

}  // namespace quillmore
