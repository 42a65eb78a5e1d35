// The settings section "Meeting reports": the meeting microphone, and whether the learner's
// voiceprint is saved, with a way to forget it. What it shows is read from my-voice.json each
// time the section is shown and after a forget; a learning meanwhile shows the next time.
#pragma once

#include "meetings/MyVoice.h"
#include "widgets/SettingsSection.h"

#include <QDate>
#include <QLocale>

#include <optional>

class QAbstractButton;
class QMessageBox;

namespace quillmore {

class Microphones;
class SettingsLabel;

class MeetingVoiceSection : public SettingsSection {
    Q_OBJECT

public:
    // Without `mics` the section has no microphone picker.
    MeetingVoiceSection(Microphones* mics, QString voiceFile, QWidget* parent = nullptr);

    const std::optional<MyVoice::Print>& print() const { return print_; }
    // The forget dialog while it is open.
    QMessageBox* confirmation() const { return confirmation_; }
    SettingsLabel* label() const { return label_; }
    QAbstractButton* forgetButton() const { return forgetButton_; }

    static QString title(const std::optional<MyVoice::Print>& print);
    static QString caption(const std::optional<MyVoice::Print>& print, const QLocale& locale = QLocale());
    // A day in the locale's abbreviated style ("Mar 4, 2025").
    static QString abbreviatedDate(QDate date, const QLocale& locale);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reread();

    QString voiceFile_;
    std::optional<MyVoice::Print> print_;
    SettingsLabel* label_;
    QAbstractButton* forgetButton_;
    QMessageBox* confirmation_ = nullptr;
};

}  // namespace quillmore
