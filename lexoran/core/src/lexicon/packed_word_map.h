// A word map in a flat binary form, so that a dictionary expanded once (at build time) loads
// without expanding its word list again: the entries in their order, each with its id, spelling
// and metadata record, and the order of the spellings. The form is only read by the build that
// wrote it (metadata records are stored as their bytes). Spellings are stored as UTF-8, so they
// must be Unicode scalar values, as decoded text always is.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <variant>

#include "lexicon/char_trie.h"
#include "lexicon/word_map.h"

namespace lexoran_core::spell::packed_word_map {

// The bytes of `map` and of the trie of its spellings. Equal metadata records are stored once.
std::string pack(const WordMap& map);

enum class Order {
    Stored,    // the entries in the packed map's own order
    Spelling,  // by spelling, in code-point order
};

// The bytes are not a packed map of this build; `what` says which part is wrong.
struct Malformed {
    std::string what;
    bool operator==(const Malformed&) const = default;
};

// The packed map again, its entries in `order` under the ids they were packed with.
std::variant<WordMap, Malformed> unpack(std::span<const std::byte> bytes, Order order);

// The trie of the packed map's spellings, key k being the k-th spelling in spelling order.
std::variant<CharTrie, Malformed> unpack_spelling_trie(std::span<const std::byte> bytes);

}  // namespace lexoran_core::spell::packed_word_map
