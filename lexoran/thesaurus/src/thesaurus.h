// The synonym table (head word to its synonyms, each distinct word stored once) and the
// word-frequency rank that puts common synonyms first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/hash.h"

namespace lexoran_thesaurus {

class Thesaurus {
public:
    // Builds from the embedded data. Throws std::runtime_error on data that does not decode.
    static Thesaurus new_embedded();
    // Builds from one Zstandard frame of "head,synonym,..." lines.
    static Thesaurus from_compressed(std::span<const std::byte> frame);
    // Builds from the decompressed text.
    static Thesaurus from_text(std::string_view text);

    // The synonyms of a head word, compared exactly, in stored order; none for a word without
    // an entry. The views point into this thesaurus.
    std::optional<std::vector<std::string_view>> get_synonyms(std::string_view word) const;
    // The same, ordered by ascending frequency rank (equal ranks keep the stored order).
    std::optional<std::vector<std::string_view>> get_synonyms_freq_sorted(std::string_view word) const;

    std::size_t word_count() const { return words_.size(); }
    std::size_t entry_count() const { return synonyms_.size(); }

private:
    std::uint32_t position_of(std::string_view word);

    // The word set in order of first appearance; a deque keeps every string in place, so the
    // index may key views of them.
    std::deque<std::string> words_;
    std::unordered_map<std::string_view, std::uint32_t, common::SeededHash> index_;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> synonyms_;
};

// The shared thesaurus, built on first call.
const Thesaurus& thesaurus();

// The shared word-frequency map (word to its 0-based line in the list), built on first call.
const std::unordered_map<std::string, std::uint32_t, common::SeededHash, std::equal_to<>>& word_freq_map();
// Builds a frequency map from list text, one word per line.
std::unordered_map<std::string, std::uint32_t, common::SeededHash, std::equal_to<>> read_word_freq(std::string_view text);

inline constexpr std::uint32_t UNRANKED = UINT32_MAX;

// The rank of a word with A to Z lower-cased; UNRANKED when not listed.
std::uint32_t frequency_rank(std::string_view word);

}  // namespace lexoran_thesaurus
