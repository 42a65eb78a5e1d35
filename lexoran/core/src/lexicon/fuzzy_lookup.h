// The fuzzy lookup shared by the dictionaries: stored words near the word as written and near
// its lower-case form, best distance per word, without exact matches, nearest first.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "lexicon/char_trie.h"
#include "text/dictionary.h"

namespace lexoran_core::spell {

// `key_ids[k]` is the id of the trie's key k; `entries` supplies spellings and metadata by id.
std::vector<FuzzyMatchResult> fuzzy_lookup(const CharTrie& trie, std::span<const WordId> key_ids,
                                           const Dictionary& entries, std::u32string_view word,
                                           std::uint8_t max_distance, std::size_t max_results);

}  // namespace lexoran_core::spell
