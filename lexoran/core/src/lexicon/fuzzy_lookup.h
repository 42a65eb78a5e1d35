// The fuzzy lookup shared by the dictionaries: stored words near the word as written and near
// its lower-case form, best distance per word, without exact matches, nearest first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "lexicon/char_trie.h"
#include "text/dictionary.h"

namespace lexoran_core::spell {

// `key_ids[k]` is the id of the trie's key k; `entries` supplies spellings and metadata by id.
// `keys_are_spellings`: every key is the spelling of its id's entry, and no two keys share an id,
// so the walk may stop looking for keys that could not make the first `max_results`.
std::vector<FuzzyMatchResult> fuzzy_lookup(const CharTrie& trie, std::span<const WordId> key_ids,
                                           const Dictionary& entries, std::u32string_view word,
                                           std::uint8_t max_distance, std::size_t max_results,
                                           bool keys_are_spellings);

}  // namespace lexoran_core::spell
