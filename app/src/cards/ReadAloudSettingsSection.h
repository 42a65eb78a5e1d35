// The settings window's "Read aloud" section: the accent, the voice read-aloud will use, a
// sample, and how to install a more natural voice while only a basic one is there.
#pragma once

#include "cards/Speaker.h"

#include <QGroupBox>

#include <memory>
#include <optional>

class QComboBox;
class QToolButton;

namespace quillmore {

class Settings;
class SettingsCaption;
class SettingsLabel;
class StickerButton;

class ReadAloudSettingsSection : public QGroupBox {
    Q_OBJECT

public:
    // `sample` reads the sample sentence; its synthesizer lists the voices.
    ReadAloudSettingsSection(Settings& settings, std::unique_ptr<Speaker> sample, QWidget* parent = nullptr);

    static constexpr const char* kSample = "Thanks for the update. I'll review the draft this afternoon.";

    // The voice shown; none before the first refresh or when there is none.
    const std::optional<SpeechVoice>& voice() const { return voice_; }
    // No voice, or one of default quality.
    bool isBasic() const;
    // The help's steps as shown, numbered.
    QStringList steps() const;

    QComboBox* accentPicker() const { return accent_; }
    SettingsLabel* voiceLabel() const { return voiceLabel_; }
    StickerButton* sampleButton() const { return sampleButton_; }
    QToolButton* helpToggle() const { return helpToggle_; }
    QWidget* help() const { return help_; }
    Speaker& sample() { return *sample_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void showVoice();

    Settings& settings_;
    std::unique_ptr<Speaker> sample_;
    std::optional<SpeechVoice> voice_;
    QComboBox* accent_;
    SettingsLabel* voiceLabel_;
    StickerButton* sampleButton_;
    QToolButton* helpToggle_;
    QWidget* help_;
    QList<SettingsCaption*> stepLabels_;
};

}  // namespace quillmore
