// Building the fuzzy dictionary and its shared instance.
#include "lexicon/fst_dictionary.h"

#include <algorithm>
#include <numeric>

#include "lexicon/fuzzy_lookup.h"
#include "text/utf8_text.h"

namespace lexoran_core::spell {

FstDictionary::FstDictionary(std::vector<std::pair<std::u32string, DictWordMetadata>> words) {
    // Sort positions rather than the pairs themselves, which are large.
    auto sorted = std::make_shared<std::pair<decltype(words), std::vector<std::uint32_t>>>(std::move(words),
                                                                                            std::vector<std::uint32_t>());
    const auto& pairs = sorted->first;
    auto& order = sorted->second;
    order.resize(pairs.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return pairs[a].first < pairs[b].first; });
    order.erase(std::unique(order.begin(), order.end(),
                            [&](std::uint32_t a, std::uint32_t b) { return pairs[a].first == pairs[b].first; }),
                order.end());

    // The index reads the sorted pairs while this thread copies them into the entries.
    index_ = std::async(std::launch::async, [sorted] {
                 Index index;
                 std::vector<std::u32string_view> keys;
                 keys.reserve(sorted->second.size());
                 index.key_ids.reserve(sorted->second.size());
                 for (std::uint32_t i : sorted->second) {
                     keys.push_back(sorted->first[i].first);
                     index.key_ids.push_back(WordId::from_word_chars(sorted->first[i].first));
                 }
                 index.word_index = CharTrie(keys);
                 return index;
             }).share();

    WordMap map;
    map.reserve(order.size());
    for (std::uint32_t i : order) map.insert({pairs[i].second, pairs[i].first});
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
    const Index& index = index_.get();
    return fuzzy_lookup(index.word_index, index.key_ids, *inner_, word, max_distance, max_results);
}

std::vector<FuzzyMatchResult> FstDictionary::fuzzy_match_str(std::string_view word, std::uint8_t max_distance,
                                                             std::size_t max_results) const {
    return fuzzy_match(decode_utf8_lossy(word), max_distance, max_results);
}

}  // namespace lexoran_core::spell
