// Read-aloud: cleans and caps a text, picks a voice (the text's language when it is plainly not
// English, else the best English voice for the user's accent) and tracks whether it is speaking,
// so that a second press of a read-aloud button stops it.
#pragma once

#include "platform/SpeechSynthesizer.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class LanguageGate;
class Settings;

enum class SpeechAccent { us, gb };

namespace SpeechAccents {
QList<SpeechAccent> all();
QString rawValue(SpeechAccent accent);
QString label(SpeechAccent accent);
QString voiceLanguage(SpeechAccent accent);
// The stored setting: "gb" is British, anything else American.
SpeechAccent from(const QString& raw);
}  // namespace SpeechAccents

class Speaker : public QObject {
    Q_OBJECT

public:
    Speaker(std::unique_ptr<SpeechSynthesizer> synthesizer, Settings& settings, LanguageGate& languageGate,
            QObject* parent = nullptr);

    bool isSpeaking() const { return isSpeaking_; }
    std::function<void(bool)> onChange = [](bool) {};

    // Stops whatever this speaker says and starts reading `text`.
    void speak(const QString& text);
    void stop();
    SpeechSynthesizer& synthesizer() { return *synthesizer_; }

    // Trimmed, and cut to 4000 characters, at a sentence end when one lies past the 2000th.
    static QString clean(const QString& text);
    // The installed English voices that may read: no novelty or system-internal voices.
    static QList<SpeechVoice> voices(SpeechSynthesizer& synthesizer);
    // The voice for `accent`: exact language first, then quality, then the platform's own voice
    // for the language; ties go to the earlier voice.
    static std::optional<SpeechVoice> bestVoice(SpeechSynthesizer& synthesizer, SpeechAccent accent);

    static constexpr qsizetype kMaxCharacters = 4000;

private:
    void finished(quint64 utterance);
    void setSpeaking(bool speaking);

    std::unique_ptr<SpeechSynthesizer> synthesizer_;
    Settings& settings_;
    LanguageGate& languageGate_;
    std::optional<quint64> current_;
    bool isSpeaking_ = false;
};

}  // namespace quillmore
