// Speech recognition with PocketSphinx: a track is cut at its quietest moments into chunks of at
// most 30 s, decoded on up to four decoders at once, and its words come back as pieces
// " word" with their posterior probability. PocketSphinx writes neither case nor punctuation, so
// a pause of 0.6 s or more ends a sentence: the next word gets a capital, the last a "." piece.
// Words so unsure that they are mostly noise are left out.
#pragma once

#include "platform/SpeechRecognizer.h"
#include "platform/linux/PocketSphinxModel.h"

#include <memory>
#include <mutex>
#include <variant>
#include <vector>

namespace quillmore {

class PocketSphinxRecognizer final : public SpeechRecognizer {
public:
    static constexpr double longestChunkSeconds = 30;
    static constexpr double sentencePauseSeconds = 0.6;
    static constexpr float leastPosterior = 0.05f;
    static constexpr int decoders = 4;

    // A recognizer over `model` with one decoder loaded; the reason when it does not load.
    static std::variant<std::unique_ptr<PocketSphinxRecognizer>, QString> load(const PocketSphinxModel& model);
    ~PocketSphinxRecognizer() override;

    std::variant<std::vector<SpeechPiece>, QString> recognize(const std::vector<float>& samples) override;

    // A recognised word with its times, before it becomes pieces.
    struct Word {
        QString text;
        double start = 0;
        double end = 0;
        float posterior = 0;
    };
    // The chunk boundaries (sample indices, the last one the end) of `samples`.
    static std::vector<std::size_t> chunks(const std::vector<float>& samples);
    // The words as pieces, with sentences ended at pauses and "i" written "I".
    static std::vector<SpeechPiece> pieces(const std::vector<Word>& words);
    // The decoder's word as written: fillers and sentence marks none, "word(2)" "word".
    static QString written(const QString& decoded);

private:
    struct Decoder;
    explicit PocketSphinxRecognizer(PocketSphinxModel model);
    std::unique_ptr<Decoder> makeDecoder() const;

    PocketSphinxModel model_;
    std::mutex pool_;
    std::vector<std::unique_ptr<Decoder>> idle_;
};

}  // namespace quillmore
