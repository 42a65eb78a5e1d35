// The voiceprint's row is a label and, while a voiceprint is saved, its Forget… button.
#include "meetings/MeetingVoiceSection.h"

#include "meetings/MicrophoneViews.h"
#include "ui/Controls.h"
#include "widgets/Confirmation.h"
#include "widgets/SettingsLabel.h"

#include <QTimeZone>
#include <QVBoxLayout>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace quillmore {

// Shows the microphone picker, when there are microphones to pick from, and a row telling whether
// a voiceprint is saved. What the row shows comes from the voice file through one refresh, which
// runs at the end of construction, once label and button exist, again whenever the section is
// shown, and after the voice is forgotten. The texts are made from their arguments alone, without
// the widget's state.
MeetingVoiceSection::MeetingVoiceSection(Microphones* mics, QString voiceFile, QWidget* parent)
    : SettingsSection("Meeting reports", parent), voiceFile_(std::move(voiceFile)), print_(MyVoice::read(voiceFile_)) {
    if (mics) rows()->addWidget(new MicrophonePicker(*mics));
    label_ = new SettingsLabel(QString());
    forgetButton_ = new StickerButton("Forget\u2026", StickerButtonStyle{.compact = true});
    addRow(label_, forgetButton_);
    connect(forgetButton_, &QAbstractButton::clicked, this, [this] {
        // A click while the question is still open is ignored, so there is one confirmation at a
        // time.
        if (confirmation_) return;
        confirmation_ = confirmDestructive(this, "Forget your voice?", "Quillmore learns it again from your next meeting.",
                                           "Forget Voice", [this](bool chosen) {
                                               // Cleared for both answers; otherwise the button
                                               // would stay dead after a cancel.
                                               confirmation_ = nullptr;
                                               if (!chosen) return;
                                               MyVoice::forget(voiceFile_);
                                               reread();
                                           });
    });
    reread();
}

QString MeetingVoiceSection::title(const std::optional<MyVoice::Print>& print) {
    return print ? "Your voice is saved" : "No fingerprint of your voice yet";
}

QString MeetingVoiceSection::abbreviatedDate(QDate date, const QLocale& locale) {
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, icu::Locale(locale.name().toUtf8().constData())));
    // ICU may give no format; Qt's short date then stands in.
    if (!format) return locale.toString(date, QLocale::ShortFormat);
    icu::UnicodeString out;
    // Noon lies well inside the day, so a clock change around midnight cannot move the date.
    const QDateTime noon(date, QTime(12, 0), QTimeZone::systemTimeZone());
    format->format(UDate(noon.toMSecsSinceEpoch()), out);
    // Both sides hold UTF-16, so the buffer can be read as QChar; the length is passed because the
    // buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

QString MeetingVoiceSection::caption(const std::optional<MyVoice::Print>& print, const QLocale& locale) {
    if (!print)
        return "After a call, Quillmore saves a fingerprint of your voice from your microphone, to find you in meetings "
               "where people share one.";
    return QString("Learned from %1 meeting%2, last on %3. It finds you when several people share a microphone. %4")
        .arg(print->meetings)
        .arg(print->meetings == 1 ? "" : "s")
        .arg(abbreviatedDate(print->updated.toLocalTime().date(), locale))
        .arg("It stays on this computer.");
}

void MeetingVoiceSection::showEvent(QShowEvent* event) {
    SettingsSection::showEvent(event);
    // A transcription may have updated the file while the section was hidden.
    reread();
}

void MeetingVoiceSection::reread() {
    print_ = MyVoice::read(voiceFile_);
    label_->setTitle(title(print_));
    label_->setCaption(caption(print_));
    // Without a saved voice there is nothing to forget, so the button goes.
    forgetButton_->setVisible(print_.has_value());
}

}  // namespace quillmore
