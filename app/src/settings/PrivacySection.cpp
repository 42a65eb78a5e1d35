// Each confirmation is a window-modal message box; the engine's answer and the file decide what
// the rows say afterwards.
#include "settings/PrivacySection.h"

#include "base/Log.h"
#include "engine/EngineClient.h"
#include "platform/FileReveal.h"
#include "preferences/Settings.h"
#include "ui/Controls.h"
#include "widgets/Confirmation.h"
#include "widgets/SettingsLabel.h"

#include <QCheckBox>
#include <QPointer>

namespace quillmore {
namespace {

// Adds a plain "s" for every number but one: 0 gives "0 sentences", 1 gives "1 sentence". It suits
// only nouns with a regular plural.
QString counted(qint64 n, const char* noun) { return QString::number(n) + " " + noun + (n == 1 ? "" : "s"); }

}  // namespace

// Builds the rows first and fills them last, because showSentences() and showVoice() write to
// labels and a button that must exist by then. Both destructive buttons go through confirm(), so
// nothing is deleted on the click itself.
PrivacySection::PrivacySection(Settings& settings, EngineClient& engine, FileReveal& reveal, QString voiceFile,
                               QWidget* parent)
    : SettingsSection("Kept on this computer", parent), settings_(settings), engine_(engine),
      reveal_(reveal), voiceFile_(std::move(voiceFile)) {
    QCheckBox* save = addToggle(new SettingsLabel(
        "Save sentences for practice",
        QString("The sentence around each fix you accept, and long sentences, so exercises use your own writing.")));
    bindToggle(save, settings_, "saveSentences", &Settings::saveSentences, &Settings::setSaveSentences);

    sentencesLabel_ = new SettingsLabel("Saved sentences");
    deleteButton_ = new StickerButton("Delete\u2026", StickerButtonStyle{.compact = true});
    addRow(sentencesLabel_, deleteButton_);
    voiceLabel_ = new SettingsLabel("Voice fingerprint");
    forgetButton_ = new StickerButton("Forget\u2026", StickerButtonStyle{.compact = true});
    addRow(voiceLabel_, forgetButton_);
    showFolder_ = new StickerButton("Show in File Manager", StickerButtonStyle{.compact = true});
    addRow(new SettingsLabel("Data folder", QString("Settings, your dictionary, practice history and the AI model.")),
           showFolder_);
    setFooter("Your dictionary and muted suggestions are in Words and rules.");

    connect(deleteButton_, &QAbstractButton::clicked, this, [this] {
        confirm("Delete all saved sentences?",
                "Practice keeps your mistakes but loses the sentences around them. This can't be undone.",
                "Delete Sentences", [this] { deleteSentences(); });
    });
    connect(forgetButton_, &QAbstractButton::clicked, this, [this] {
        confirm("Forget your voice?", "Quillmore learns it again from your next meeting.", "Forget Voice",
                [this] { forgetVoice(); });
    });
    connect(showFolder_, &QAbstractButton::clicked, this, [this] { reveal_.reveal(Settings::supportDir()); });
    voice_ = MyVoice::read(voiceFile_);
    showSentences();
    showVoice();
}

// No count means failure, while a count of zero is a success and reads "Deleted 0 sentences."
QString PrivacySection::deletedText(const std::optional<qint64>& deleted) {
    if (!deleted) return "Couldn't delete the saved sentences. Try again.";
    return "Deleted " + counted(*deleted, "sentence") + ".";
}

QString PrivacySection::voiceCaption(const std::optional<MyVoice::Print>& voice) {
    if (!voice) return "None saved.";
    return "Learned from " + counted(voice->meetings, "meeting") + " to find you in meeting reports.";
}

// The voiceprint file can change while the section is hidden, so the copy read earlier isn't
// relied on when it comes back.
void PrivacySection::showEvent(QShowEvent* event) {
    SettingsSection::showEvent(event);
    voice_ = MyVoice::read(voiceFile_);
    showVoice();
}

// Drops both outcomes, so the captions return to their standing text: "Deleted 3 sentences." or a
// failed forgetting is gone the next time the section is shown.
void PrivacySection::hideEvent(QHideEvent* event) {
    SettingsSection::hideEvent(event);
    deleted_.reset();
    voiceStayed_ = false;
    showSentences();
    showVoice();
}

void PrivacySection::confirm(const QString& title, const QString& message, const QString& action,
                             std::function<void()> act) {
    // One confirmation at a time: a second request is ignored until the open box has answered.
    if (confirmation_) return;
    confirmation_ = confirmDestructive(this, title, message, action, [this, act = std::move(act)](bool chosen) {
        // Cleared whatever the answer and before the action runs; otherwise the check above would
        // block every later confirmation.
        confirmation_ = nullptr;
        if (chosen) act();
    });
}

// Asks the engine and returns; the caption changes only when the answer arrives.
void PrivacySection::deleteSentences() {
    // The section may be destroyed before the engine answers. The guarded pointer turns null then,
    // and the callback stops before touching any member, though a failure is still logged.
    QPointer<PrivacySection> self(this);
    engine_.forgetSentences([self](std::optional<qint64> deleted) {
        if (!deleted) Log::info("privacy: the saved sentences were not deleted: the engine gave no count");
        if (!self) return;
        self->deleted_ = deletedText(deleted);
        self->showSentences();
    });
}

// Judges the outcome by reading the file again, since the call to forget gives no result. If a
// print is still found, the failure caption shows and the button stays for another try; if none is
// found, the caption becomes "None saved." and the button goes.
void PrivacySection::forgetVoice() {
    forget(voiceFile_);
    // A file that could not be deleted is still the voiceprint, and is shown as such.
    voice_ = MyVoice::read(voiceFile_);
    voiceStayed_ = voice_.has_value();
    if (voiceStayed_) Log::info("privacy: couldn't forget your voice: " + voiceFile_ + " is still there");
    showVoice();
}

// Until a deletion has been answered there is no result to show, and the caption explains what
// deleting would do.
void PrivacySection::showSentences() {
    sentencesLabel_->setCaption(deleted_.value_or("Practice keeps your mistakes if you delete these."));
}

// The failure text takes precedence over the meeting count, which would otherwise hide that
// forgetting didn't work. The button follows the print itself, so it is offered only while there
// is something to forget.
void PrivacySection::showVoice() {
    voiceLabel_->setCaption(voiceStayed_ ? QString("Couldn't forget your voice.") : voiceCaption(voice_));
    forgetButton_->setVisible(voice_.has_value());
}

}  // namespace quillmore
