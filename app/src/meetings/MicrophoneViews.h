// The learner's choice of meeting microphone, drawn twice: as the settings row (a picker with a
// caption) and as the menu panel's compact menu. Both read the device list again each time they
// are shown, and follow the model's changes.
#pragma once

#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>

class QComboBox;
class QMenu;

namespace quillmore {

class Microphones;
class SettingsCaption;

// One entry of the pickers: a device, Automatic, the chosen device while it is missing, or the
// divider after Automatic.
struct MicrophoneChoice {
    QString tag;  // the uid it chooses; empty for Automatic
    QString text;
    bool divider = false;
    bool operator==(const MicrophoneChoice&) const = default;
};

// The entries of both pickers, in order.
QList<MicrophoneChoice> microphoneChoices(const Microphones& mics);

class MicrophonePicker : public QWidget {
    Q_OBJECT

public:
    explicit MicrophonePicker(Microphones& mics, QWidget* parent = nullptr);
    QComboBox* picker() const { return picker_; }
    SettingsCaption* caption() const { return caption_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();

    Microphones& mics_;
    QComboBox* picker_;
    SettingsCaption* caption_;
};

class MeetingMicMenu : public QToolButton {
    Q_OBJECT

public:
    explicit MeetingMicMenu(Microphones& mics, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Where the caret stands, in the button: on the line of the text, level with its lower case.
    QRectF caretRect() const;

protected:
    // Drawn in the app's colours: the style's own menu arrow hangs below the text's baseline.
    void paintEvent(QPaintEvent* event) override;

private:
    void redrawLabel();
    void fillMenu();
    QRectF textRect() const;

    Microphones& mics_;
    QMenu* menu_;
};

}  // namespace quillmore
