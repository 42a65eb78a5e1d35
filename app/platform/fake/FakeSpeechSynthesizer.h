// A synthesizer with scripted voices whose utterances finish only when the test says so.
#pragma once

#include "platform/SpeechSynthesizer.h"

#include <QHash>

#include <utility>

namespace quillmore {

class FakeSpeechSynthesizer final : public SpeechSynthesizer {
public:
    struct Utterance {
        quint64 id;
        QString text;
        std::optional<SpeechVoice> voice;
    };

    QList<SpeechVoice> installed;
    // The platform voice of each language.
    QHash<QString, SpeechVoice> platformVoices;
    QList<Utterance> spoken;
    int stops = 0;

    QList<SpeechVoice> voices() override { return installed; }
    std::optional<SpeechVoice> voiceFor(const QString& language) override {
        if (auto it = platformVoices.constFind(language); it != platformVoices.cend()) return *it;
        return std::nullopt;
    }
    bool isSpeaking() const override { return speaking_.has_value(); }
    quint64 speak(const QString& text, const std::optional<SpeechVoice>& voice) override {
        spoken.append({++last_, text, voice});
        speaking_ = last_;
        return last_;
    }
    void stop() override {
        ++stops;
        if (auto id = std::exchange(speaking_, std::nullopt)) onFinish(*id);
    }

    // The platform reports the end of `utterance` (a late report of an old one included).
    void finish(quint64 utterance) {
        if (speaking_ == utterance) speaking_.reset();
        onFinish(utterance);
    }
    // The utterance being read now.
    std::optional<quint64> current() const { return speaking_; }

private:
    quint64 last_ = 0;
    std::optional<quint64> speaking_;
};

}  // namespace quillmore
