// Building the fuzzy dictionary and its shared instance.
#include "lexicon/fst_dictionary.h"

#include <algorithm>
#include <numeric>

#include "lexicon/fuzzy_lookup.h"
#include "text/utf8_text.h"

namespace lexoran_core::spell {

FstDictionary::FstDictionary(std::vector<std::pair<std::u32string, DictWordMetadata>> words) {
    // Sort positions rather than the pairs themselves, which are large.
    std::vector<std::uint32_t> order(words.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return words[a].first < words[b].first; });
    order.erase(std::unique(order.begin(), order.end(),
                            [&](std::uint32_t a, std::uint32_t b) { return words[a].first == words[b].first; }),
                order.end());

    std::vector<std::u32string_view> keys;
    keys.reserve(order.size());
    key_ids_.reserve(order.size());
    for (std::uint32_t i : order) {
        keys.push_back(words[i].first);
        key_ids_.push_back(WordId::from_word_chars(words[i].first));
    }
    word_index_ = CharTrie(keys);

    WordMap map;
    map.reserve(order.size());
    for (std::uint32_t i : order) map.insert({words[i].second, std::move(words[i].first)});
    inner_ = std::make_shared<const MutableDictionary>(std::move(map));
}

FstDictionary FstDictionary::from_mutable(MutableDictionary dictionary) {
    std::vector<WordMapEntry> entries = std::move(dictionary).take_word_map().take_entries();
    std::vector<std::pair<std::u32string, DictWordMetadata>> words;
    words.reserve(entries.size());
    for (WordMapEntry& entry : entries) words.emplace_back(std::move(entry.canonical_letters), entry.metadata);
    return FstDictionary(std::move(words));
}

const std::shared_ptr<const FstDictionary>& FstDictionary::DICT() {
    static const std::shared_ptr<const FstDictionary> shared = [] {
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
    return fuzzy_match(decode_utf8_lossy(word), max_distance, max_results);
}

}  // namespace lexoran_core::spell
