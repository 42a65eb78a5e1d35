// The privacy pane's "Kept on this computer": whether sentences are saved for practice, deleting
// the saved ones, forgetting the voiceprint, and showing the data folder. A deletion the engine
// could not make, or a voiceprint that is still there after forgetting, is said as such, never
// as success.
#pragma once

#include "meetings/MyVoice.h"
#include "widgets/SettingsSection.h"

#include <functional>
#include <optional>

class QAbstractButton;
class QMessageBox;

namespace quillmore {

class EngineClient;
class FileReveal;
class StickerButton;

class PrivacySection : public SettingsSection {
    Q_OBJECT

public:
    PrivacySection(Settings& settings, EngineClient& engine, FileReveal& reveal, QString voiceFile,
                   QWidget* parent = nullptr);

    // The result of a deletion: "Deleted 3 sentences.", or the failure when there is no count.
    static QString deletedText(const std::optional<qint64>& deleted);
    static QString voiceCaption(const std::optional<MyVoice::Print>& voice);

    SettingsLabel* sentencesLabel() const { return sentencesLabel_; }
    QAbstractButton* deleteButton() const { return deleteButton_; }
    SettingsLabel* voiceLabel() const { return voiceLabel_; }
    QAbstractButton* forgetButton() const { return forgetButton_; }
    StickerButton* showFolderButton() const { return showFolder_; }
    // The confirmation open now, none while none is.
    QMessageBox* confirmation() const { return confirmation_; }
    const std::optional<MyVoice::Print>& voice() const { return voice_; }

    // Deletes the voiceprint file; the file is read again afterwards to see whether it went.
    std::function<void(const QString&)> forget = MyVoice::forget;

protected:
    // The voiceprint is read again each time the section comes on screen; the result of a
    // deletion stays only while it is on screen.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void confirm(const QString& title, const QString& message, const QString& action, std::function<void()> act);
    void deleteSentences();
    void forgetVoice();
    void showSentences();
    void showVoice();

    Settings& settings_;
    EngineClient& engine_;
    FileReveal& reveal_;
    QString voiceFile_;
    std::optional<MyVoice::Print> voice_;
    std::optional<QString> deleted_;
    bool voiceStayed_ = false;
    SettingsLabel* sentencesLabel_;
    QAbstractButton* deleteButton_;
    SettingsLabel* voiceLabel_;
    QAbstractButton* forgetButton_;
    StickerButton* showFolder_;
    QMessageBox* confirmation_ = nullptr;
};

}  // namespace quillmore
