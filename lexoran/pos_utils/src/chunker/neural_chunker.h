// The chunker's network over its vocabulary: word and tag indices in, a flag per word out
// where the raw score exceeds 0.5.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "chunker/chunker.h"
#include "chunker/np_model.h"

namespace lexoran_pos_utils {

class NeuralChunker : public Chunker {
public:
    // The index the vocabulary gives "<UNK>", used for every word it lacks.
    static constexpr std::int32_t UNKNOWN_WORD = 1;
    static constexpr std::int32_t UNTAGGED = 1;
    static constexpr float THRESHOLD = 0.5f;

    // Decodes the vocabulary (a JSON object of word to index) and the weight record.
    // Throws std::runtime_error with the decoder's message when either does not decode.
    NeuralChunker(std::string_view vocabulary_json, std::span<const std::byte> weights);

    std::vector<bool> chunk_sentence(std::span<const std::string> sentence,
                                     std::span<const std::optional<UPOS>> tags) override;
    // The same flags; it only reads the network, so threads may share one chunker through it.
    std::vector<bool> flags(std::span<const std::string> sentence, std::span<const std::optional<UPOS>> tags) const;

    // The raw scores the flags are cut from.
    std::vector<float> scores(std::span<const std::string> sentence, std::span<const std::optional<UPOS>> tags) const;

    std::size_t vocabulary_size() const { return vocabulary_.size(); }
    std::int32_t word_index(const std::string& word) const;
    static std::int32_t tag_index(std::optional<UPOS> tag);

private:
    std::unordered_map<std::string, std::int32_t> vocabulary_;
    NpModel model_;
};

}  // namespace lexoran_pos_utils
