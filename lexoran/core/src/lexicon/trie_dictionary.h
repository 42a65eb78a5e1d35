// A dictionary wrapper that answers "which stored words are prefixes of this word" from a
// character trie and forwards everything else to the wrapped dictionary. `DICT()` wraps the
// shared fuzzy dictionary; only the word-splitting rule uses it.
#pragma once

#include <memory>
#include <vector>

#include "lexicon/char_trie.h"
#include "lexicon/forwarding_dictionary.h"

namespace lexoran_core::spell {

class TrieDictionary final : public ForwardingDictionary<Dictionary> {
public:
    explicit TrieDictionary(std::shared_ptr<const Dictionary> inner);

    static const std::shared_ptr<const TrieDictionary>& DICT();

    // Exact prefixes, letter case included, shortest first.
    std::vector<std::u32string_view> find_words_with_common_prefix(std::u32string_view word) const override;

private:
    std::vector<std::u32string_view> spellings_;  // sorted; views into the wrapped dictionary
    CharTrie trie_;
};

}  // namespace lexoran_core::spell
