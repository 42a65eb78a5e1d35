// The caption bar's small dark settings panel, with its two controls: the pill-shaped choice and
// toggle chip, and the capsule button the bar's toolbar uses too.
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace quillmore {

class SubtitleSettings;

// A capsule button: light and emphasised when strong, dim otherwise; a title, symbols, or both.
class SubtitleBarButton : public QAbstractButton {
    Q_OBJECT

public:
    SubtitleBarButton(const QString& title, bool strong, QWidget* parent = nullptr);
    // Symbols drawn before (leading) and after (trailing) the title; empty: none.
    void setSymbols(const QString& leading, const QString& trailing);
    void setStrong(bool strong);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor ink() const;
    bool strong_;
    QString leading_;
    QString trailing_;
};

// One choice of a group, or a toggle drawn with a check-mark circle.
class BarChip : public QAbstractButton {
    Q_OBJECT

public:
    BarChip(const QString& title, bool check, QWidget* parent = nullptr);
    void setOn(bool on);
    bool isOn() const { return on_; }
    bool isToggle() const { return check_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool check_;
    bool on_ = false;
};

class SubtitleSettingsView : public QWidget {
    Q_OBJECT

public:
    // `offersSpeakerLabels`: whether "Label speakers" (and with it "Debug speakers") is offered.
    SubtitleSettingsView(SubtitleSettings& settings, bool offersSpeakerLabels, std::function<void()> resetPosition,
                         std::function<void()> done, QWidget* parent = nullptr);

    // The chip titled `title`; none when it is not shown.
    BarChip* chip(const QString& title) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    SubtitleSettings& settings_;
};

}  // namespace quillmore
