// Fuzzy lookup over a spelling trie, of the word as written and in lower case.
#include "lexicon/fuzzy_lookup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "text/char_string.h"

namespace lexoran_core::spell {
namespace {

// "Jonh" and "jonh": one walk finds what the two would.
bool differ_in_one_place_at_most(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t places = 0;
    for (std::size_t k = 0; k < a.size() && places < 2; ++k) places += a[k] != b[k];
    return places < 2;
}

}  // namespace

std::vector<FuzzyMatchResult> fuzzy_lookup(const CharTrie& trie, std::span<const WordId> key_ids,
                                           const Dictionary& entries, std::u32string_view word,
                                           std::uint8_t max_distance, std::size_t max_results,
                                           bool keys_are_spellings) {
    if (max_distance == 0 || max_results == 0) return {};
    const CharsCow as_written = normalized(word);
    const CharsCow lower = to_lower(as_written.view());

    thread_local std::vector<CharTrie::Match> matches;
    matches.clear();
    if (differ_in_one_place_at_most(as_written.view(), lower.view())) {
        // The results are ordered as the walk meets the keys when each key is a result's spelling.
        trie.fuzzy_walk(as_written.view(), max_distance, matches, lower.view(),
                        keys_are_spellings ? max_results : SIZE_MAX);
    } else {
        trie.fuzzy_walk(as_written.view(), max_distance, matches);
        trie.fuzzy_walk(lower.view(), max_distance, matches);
    }

    std::unordered_map<WordId, std::uint8_t> best;
    best.reserve(matches.size());
    for (const CharTrie::Match& match : matches) {
        const auto [it, inserted] = best.emplace(key_ids[match.key], match.distance);
        if (!inserted) it->second = std::min(it->second, match.distance);
    }

    std::vector<FuzzyMatchResult> results;
    results.reserve(best.size());
    for (const auto& [id, distance] : best) {
        if (distance == 0) continue;  // the word itself, or its lower-case form, is never offered
        const auto spelling = entries.get_word_from_id(id);
        const DictWordMetadata* metadata = spelling ? entries.get_word_metadata(*spelling) : nullptr;
        if (!metadata) {
            std::fputs("fuzzy lookup: a word index value has no dictionary entry\n", stderr);
            std::abort();
        }
        results.push_back({*spelling, distance, metadata});
    }
    std::sort(results.begin(), results.end(), [](const FuzzyMatchResult& a, const FuzzyMatchResult& b) {
        if (a.edit_distance != b.edit_distance) return a.edit_distance < b.edit_distance;
        return a.word < b.word;
    });
    if (results.size() > max_results) results.resize(max_results);
    return results;
}

}  // namespace lexoran_core::spell
