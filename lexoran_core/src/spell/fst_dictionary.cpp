// Building the fuzzy dictionary and its shared instance.
#include "spell/fst_dictionary.h"

#include <algorithm>

#include "spell/fuzzy_lookup.h"
#include "utf8_text.h"

namespace lexoran_core::spell {

// Builds a spelling index and a word store from one sorted list, so that fuzzy and exact lookups
// see the same words. The trie and `key_ids_` share one numbering: the id at position k belongs to
// the trie's key k. Fuzzy matching hands both, with the inner dictionary, to `fuzzy_lookup`. The
// shared instance takes the same route, from a copy of the curated dictionary through
// `from_mutable` to the constructor.
FstDictionary::FstDictionary(std::vector<std::pair<std::u32string, DictWordMetadata>> words) {
    // The sort is not stable, so which metadata survives among equal spellings is unspecified.
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    words.erase(std::unique(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                words.end());

    std::vector<std::u32string_view> keys;
    keys.reserve(words.size());
    key_ids_.reserve(words.size());
    for (const auto& [spelling, metadata] : words) {
        keys.push_back(spelling);
        key_ids_.push_back(WordId::from_word_chars(spelling));
    }
    // Must come before the loop below, which moves away the strings that `keys` views; the trie
    // keeps its own characters.
    word_index_ = CharTrie(keys);

    WordMap map;
    map.reserve(words.size());
    for (auto& [spelling, metadata] : words) map.insert({metadata, std::move(spelling)});
    inner_ = std::make_shared<const MutableDictionary>(std::move(map));
}

FstDictionary FstDictionary::from_mutable(MutableDictionary dictionary) {
    // Empties the dictionary passed in; the old ids are dropped and derived again from the
    // spellings.
    WordMap::Entries entries = std::move(dictionary).take_word_map().take_entries();
    std::vector<std::pair<std::u32string, DictWordMetadata>> words;
    words.reserve(entries.size());
    for (auto& [id, entry] : entries) words.emplace_back(std::move(entry.canonical_letters), entry.metadata);
    return FstDictionary(std::move(words));
}

const std::shared_ptr<const FstDictionary>& FstDictionary::DICT() {
    static const std::shared_ptr<const FstDictionary> shared = [] {
        // The copy is what gets consumed, so the curated instance stays whole for its other users.
        MutableDictionary copy = *MutableDictionary::curated();
        return std::make_shared<const FstDictionary>(from_mutable(std::move(copy)));
    }();
    return shared;
}

std::vector<FuzzyMatchResult> FstDictionary::fuzzy_match(std::u32string_view word, std::uint8_t max_distance,
                                                         std::size_t max_results) const {
    return fuzzy_lookup(word_index_, key_ids_, *inner_, word, max_distance, max_results);
}

std::vector<FuzzyMatchResult> FstDictionary::fuzzy_match_str(std::string_view word, std::uint8_t max_distance,
                                                             std::size_t max_results) const {
    // Decoded first so that distance counts characters, not bytes.
    return fuzzy_match(decode_utf8_lossy(word), max_distance, max_results);
}

}  // namespace lexoran_core::spell
