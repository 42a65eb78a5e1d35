// Speech synthesis with espeak-ng. Its own voices count as default quality, MBROLA voices (whose
// databases are installed) as enhanced. Text is always handed over as plain UTF-8: markup and
// phoneme notation are read or skipped, never obeyed. espeak-ng is one engine per process, so
// every synthesizer shares it; the first one made picks playback or rendering into a buffer.
// Listing makes espeak re-read its voice files, so the list is kept until the application becomes
// active again (a voice may have been installed meanwhile).
#pragma once

#include "platform/SpeechSynthesizer.h"

#include <QObject>

#include <optional>
#include <vector>

namespace quillmore {

class EspeakSynthesizer final : public QObject, public SpeechSynthesizer {
    Q_OBJECT

public:
    enum class Output { playback, buffer };
    explicit EspeakSynthesizer(Output output = Output::playback, QObject* parent = nullptr);
    ~EspeakSynthesizer() override;

    QList<SpeechVoice> voices() override;
    std::optional<SpeechVoice> voiceFor(const QString& language) override;
    bool isSpeaking() const override { return current_ != 0; }
    quint64 speak(const QString& text, const std::optional<SpeechVoice>& voice) override;
    void stop() override;

    // Rendering: the samples of the utterances spoken so far, 16-bit mono at sampleRate().
    const std::vector<short>& samples() const { return samples_; }
    int sampleRate() const;

    // A voice from espeak's entry: identifier ("gmw/en-US", "mb/mb-us1"), name and the first
    // language it lists ("en-us").
    static SpeechVoice voiceFrom(const QString& identifier, const QString& name, const QString& language);
    // The MBROLA database an "mb/" voice needs ("mb/mb-de1-en" needs "de1").
    static QString mbrolaDatabase(const QString& identifier);

private:
    friend struct EspeakEngine;
    void finished(quint64 utterance);
    QList<SpeechVoice> listVoices() const;

    quint64 current_ = 0;
    std::vector<short> samples_;
    std::optional<QList<SpeechVoice>> voices_;
};

}  // namespace quillmore
