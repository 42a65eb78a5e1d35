// Loading the chunker's vocabulary and weights, and chunking with them.
#include "chunker/neural_chunker.h"

#include <stdexcept>

#include <fmt/format.h>

#include "common/json.h"

namespace lexoran_pos_utils {
namespace {

// Every failure, a negative index included, is recorded in the reader and thrown once at the end,
// so a partly filled map is never returned.
std::unordered_map<std::string, std::int32_t> read_vocabulary(std::string_view text) {
    namespace json = common::json;
    std::unordered_map<std::string, std::int32_t> vocabulary;
    json::Reader reader(text);
    if (reader.begin_object()) {
        while (auto word = reader.next_key()) {
            auto index = reader.read_integer<std::int32_t>();
            if (reader.failed()) break;
            if (index < 0) {
                reader.fail(json::errors::invalid_value(json::errors::unexpected_signed(index), "a non-negative index"));
                break;
            }
            // A repeated word would keep its last index and count once in the size that sets the
            // expected rows of the word table.
            vocabulary.insert_or_assign(std::move(*word), index);
        }
        reader.end_object();
    }
    reader.finish();
    if (reader.failed()) throw std::runtime_error(reader.error().text());
    return vocabulary;
}

}  // namespace

// The model needs the vocabulary's size, so vocabulary_ must stay declared before model_: members
// are initialized in declaration order.
NeuralChunker::NeuralChunker(std::string_view vocabulary_json, std::span<const std::byte> weights)
    : vocabulary_(read_vocabulary(vocabulary_json)), model_(read_np_model_record(weights, vocabulary_.size())) {
    // The word table has one row per member; an index past it would read outside the table.
    for (const auto& [word, index] : vocabulary_) {
        // The cast is sound because read_vocabulary refuses negative indices. With 100 words, 0 to
        // 99 pass.
        if (static_cast<std::size_t>(index) >= vocabulary_.size()) {
            throw std::runtime_error(fmt::format("vocabulary index {} of `{}` is outside the {} rows of the word table",
                                                 index, word, vocabulary_.size()));
        }
    }
    // word_index returns UNKNOWN_WORD without a further check, so row 1 must exist, which takes at
    // least two words.
    if (vocabulary_.size() <= static_cast<std::size_t>(UNKNOWN_WORD)) {
        throw std::runtime_error("vocabulary has no row for unknown words");
    }
}

std::int32_t NeuralChunker::word_index(const std::string& word) const {
    auto found = vocabulary_.find(word);
    return found == vocabulary_.end() ? UNKNOWN_WORD : found->second;
}

// Tags start at row 2, after the row for untagged words: enum value 0 gives row 2, and value 17
// gives row 19, the last of the UPOS_ROWS.
std::int32_t NeuralChunker::tag_index(std::optional<UPOS> tag) {
    return tag ? static_cast<std::int32_t>(*tag) + 2 : UNTAGGED;
}

std::vector<float> NeuralChunker::scores(std::span<const std::string> sentence,
                                         std::span<const std::optional<UPOS>> tags) const {
    std::vector<std::int32_t> words(sentence.size()), tag_rows(sentence.size());
    for (std::size_t t = 0; t < sentence.size(); ++t) {
        words[t] = word_index(sentence[t]);
        // Words past the end of a shorter tag list count as untagged, and surplus tags are
        // ignored.
        tag_rows[t] = tag_index(t < tags.size() ? tags[t] : std::nullopt);
    }
    return model_.scores(words, tag_rows);
}

std::vector<bool> NeuralChunker::chunk_sentence(std::span<const std::string> sentence,
                                                std::span<const std::optional<UPOS>> tags) {
    return flags(sentence, tags);
}

std::vector<bool> NeuralChunker::flags(std::span<const std::string> sentence,
                                       std::span<const std::optional<UPOS>> tags) const {
    if (sentence.empty()) return {};
    std::vector<bool> flags;
    flags.reserve(sentence.size());
    // The comparison is strict and on the raw score, with no sigmoid before it: exactly 0.5 gives
    // false.
    for (float s : scores(sentence, tags)) flags.push_back(s > THRESHOLD);
    return flags;
}

}  // namespace lexoran_pos_utils
