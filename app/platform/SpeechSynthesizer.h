// Speech synthesis: the installed voices and one utterance at a time, read as plain text.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

struct SpeechVoice {
    QString identifier;
    QString name;
    QString language;  // BCP 47, region upper case ("en-US")
    int quality = 1;   // default 1, enhanced 2, premium 3
    bool novelty = false;
    bool operator==(const SpeechVoice&) const = default;
};

class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;

    // Called on the main thread when an utterance has finished or was cancelled.
    std::function<void(quint64 utterance)> onFinish = [](quint64) {};
    // Called once when nothing can be spoken (no audio output); every utterance then finishes at once.
    std::function<void(const QString& problem)> onUnavailable = [](const QString&) {};

    // The installed voices in the platform's order.
    virtual QList<SpeechVoice> voices() = 0;
    // The platform's voice for a language; none when it has none.
    virtual std::optional<SpeechVoice> voiceFor(const QString& language) = 0;
    virtual bool isSpeaking() const = 0;
    // Starts reading `text` (never markup) with `voice`, or the platform's default voice;
    // returns the utterance's identity.
    virtual quint64 speak(const QString& text, const std::optional<SpeechVoice>& voice) = 0;
    // Stops at once; the cut-off utterance is reported as finished.
    virtual void stop() = 0;
};

}  // namespace quillmore
