// Building the fuzzy dictionary and its shared instance.
#include "lexicon/fst_dictionary.h"

#include <algorithm>
#include <numeric>

#include "lexicon/fuzzy_lookup.h"
#include "text/utf8_text.h"

namespace lexoran_core::spell {

namespace {

// The first three characters packed into one number that orders as the spellings do (a shorter
// one first), so that most comparisons of the sort never read the strings. A character too
// large to pack ends the packing: spellings that agree that far are compared in full.
std::uint64_t order_key(std::u32string_view spelling) {
    // Each character gets 21 bits, so three fill 63 of the 64. The largest Unicode code point plus
    // one is 1114112, below kFull (2097151), so only values outside Unicode end the packing.
    constexpr std::uint64_t kFull = (1u << 21) - 1;
    std::uint64_t key = 0;
    bool packing = true;
    for (std::size_t k = 0; k < 3; ++k) {
        std::uint64_t part = 0;
        if (packing && k < spelling.size()) {
            // The added one keeps 0 for "no character here". "a" packs as 98, 0, 0 and "ab" as 98,
            // 99, 0, so the shorter spelling sorts first, even before one that goes on with
            // U+0000.
            part = std::min<std::uint64_t>(std::uint64_t(spelling[k]) + 1, kFull);
            // Once a part is capped, the later parts stay 0. Two capped spellings with the same
            // start then get equal keys, and the full comparison decides rather than characters
            // after the capped one.
            packing = part < kFull;
        }
        key = (key << 21) | part;
    }
    return key;
}

}  // namespace

namespace {

// Id i belongs to `words[i]`; the constructor relies on this pairing when it reaches both through
// one position.
std::vector<WordId> ids_of(const std::vector<std::pair<std::u32string, DictWordMetadata>>& words) {
    std::vector<WordId> ids;
    ids.reserve(words.size());
    for (const auto& [spelling, metadata] : words) ids.push_back(WordId::from_word_chars(spelling));
    return ids;
}

}  // namespace

FstDictionary::FstDictionary(std::vector<std::pair<std::u32string, DictWordMetadata>> words)
    : FstDictionary(Spellings{.words = std::move(words), .ids = {}}) {}

// Sorts and deduplicates the spellings through a list of positions, then picks one of two layouts.
// If all ids differ, the word map is filled in spelling order and the trie is built later from its
// entries. If two spellings share an id, key k no longer matches entry k, so the trie is built
// here from the input spellings with a separate id list.
FstDictionary::FstDictionary(Spellings spellings) {
    std::vector<std::pair<std::u32string, DictWordMetadata>>& words = spellings.words;
    if (spellings.ids.empty()) spellings.ids = ids_of(words);  // ids not given are computed here
    const std::vector<WordId>& ids = spellings.ids;
    // Sort positions rather than the pairs themselves, which are large.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order(words.size());
    for (std::uint32_t i = 0; i < words.size(); ++i) order[i] = {order_key(words[i].first), i};
    // Equal packed keys don't mean equal spellings: "abcd" and "abce" agree in their first three
    // characters, so the strings settle it. The trie needs exactly this code-point order.
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return words[a.second].first < words[b.second].first;
    });
    // Compares the spellings, not the packed keys, which would merge "abcd" with "abce". Equal
    // spellings are neighbours after the sort. The sort isn't stable, so which one's metadata
    // survives is not fixed by input order.
    order.erase(std::unique(order.begin(), order.end(),
                            [&](const auto& a, const auto& b) { return words[a.second].first == words[b.second].first; }),
                order.end());

    std::vector<WordId> key_ids;
    key_ids.reserve(order.size());
    for (const auto& [key, i] : order) key_ids.push_back(ids[i]);
    std::vector<std::uint64_t> hashes;
    hashes.reserve(key_ids.size());
    for (WordId id : key_ids) hashes.push_back(id.hash);
    // A sorted copy brings equal hashes together for the check below, while `key_ids` stays in
    // spelling order, parallel to `order`.
    std::sort(hashes.begin(), hashes.end());
    const bool one_entry_per_key = std::adjacent_find(hashes.begin(), hashes.end()) == hashes.end();

    WordMap map;
    map.reserve(order.size());
    if (one_entry_per_key) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            auto& [spelling, metadata] = words[order[k].second];
            // Inserting in `order` makes entry k hold spelling k, which the index built from the
            // entries depends on. The strings can be moved out now because no later step on this
            // path compares them.
            map.insert({std::move(metadata), std::move(spelling)}, key_ids[k]);
        }
        index_spellings(std::move(map));
        return;
    }
    // Spellings that share an id share an entry, so the index keeps spellings of its own.
    std::vector<std::u32string_view> keys;
    keys.reserve(order.size());
    // These views point into `words`, so the strings must stay in place until the trie has been
    // built from them.
    for (const auto& [key, i] : order) keys.push_back(words[i].first);
    std::promise<Index> built;
    // The trie is built on the calling thread and the future is ready at once, so lookups use
    // `index_` the same way in both layouts.
    built.set_value(Index{CharTrie(keys), std::move(key_ids), /*keys_are_spellings=*/false});
    index_ = built.get_future().share();
    // Must come after the trie is built, since moving the spellings out invalidates the views in
    // `keys`. The trie itself stores characters and key numbers, not views.
    for (const auto& [key, i] : order) map.insert({std::move(words[i].second), std::move(words[i].first)});
    inner_ = std::make_shared<const MutableDictionary>(std::move(map));
}

FstDictionary::FstDictionary(WordMap in_spelling_order, std::function<CharTrie()> index_of_spellings) {
    inner_ = std::make_shared<const MutableDictionary>(std::move(in_spelling_order));
    // The task captures a copy of `inner_` rather than `this`, so the dictionary object can be
    // moved while the build runs. An exception in the task is rethrown by `index_.get()`.
    index_ = std::async(std::launch::async, [inner = inner_, index_of_spellings = std::move(index_of_spellings)] {
                 return Index{index_of_spellings(), inner->word_map().ids(), /*keys_are_spellings=*/true};
             }).share();
}

// The map moves into `inner_` before the task starts, so the views collected there refer to
// strings in their final place, kept alive by the captured pointer.
void FstDictionary::index_spellings(WordMap map) {
    // Entry k holds spelling k: the index is built from the entries, on a thread of its own.
    inner_ = std::make_shared<const MutableDictionary>(std::move(map));
    index_ = std::async(std::launch::async, [inner = inner_]() {
                 std::vector<std::u32string_view> keys;
                 keys.reserve(inner->word_map().size());
                 for (const WordMapEntry& entry : inner->word_map().entries()) keys.push_back(entry.canonical_letters);
                 return Index{CharTrie(keys), inner->word_map().ids(), /*keys_are_spellings=*/true};
             }).share();
}

FstDictionary FstDictionary::from_mutable(MutableDictionary dictionary) {
    WordMap map = std::move(dictionary).take_word_map();
    // Read before `take_entries` consumes the map. Passing the ids along spares the constructor
    // from computing them again.
    std::vector<WordId> ids = map.ids();
    std::vector<WordMapEntry> entries = std::move(map).take_entries();
    std::vector<std::pair<std::u32string, DictWordMetadata>> words;
    words.reserve(entries.size());
    for (WordMapEntry& entry : entries) words.emplace_back(std::move(entry.canonical_letters), entry.metadata);
    return FstDictionary(Spellings{.words = std::move(words), .ids = std::move(ids)});
}

const std::shared_ptr<const FstDictionary>& FstDictionary::DICT() {
    static const std::shared_ptr<const FstDictionary> shared = [] {
        // The constructor used here is private and out of reach for `make_shared`, so the object
        // is made in this member's lambda and then moved into the shared one.
        return std::make_shared<const FstDictionary>(FstDictionary(
            MutableDictionary::curated_word_map(packed_word_map::Order::Spelling), MutableDictionary::curated_spelling_trie));
    }();
    return shared;
}

std::vector<FuzzyMatchResult> FstDictionary::fuzzy_match(std::u32string_view word, std::uint8_t max_distance,
                                                         std::size_t max_results) const {
    // Blocks until the index is ready; later calls return at once.
    const Index& index = index_.get();
    return fuzzy_lookup(index.word_index, index.key_ids, *inner_, word, max_distance, max_results,
                        index.keys_are_spellings);
}

std::vector<FuzzyMatchResult> FstDictionary::fuzzy_match_str(std::string_view word, std::uint8_t max_distance,
                                                             std::size_t max_results) const {
    // The decoded text lives until the call returns. The results don't refer to it: their
    // spellings come from the entries of `inner_`.
    return fuzzy_match(decode_utf8_lossy(word), max_distance, max_results);
}

}  // namespace lexoran_core::spell
