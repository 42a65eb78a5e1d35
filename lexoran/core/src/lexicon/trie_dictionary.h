// A dictionary wrapper that answers "which stored words are prefixes of this word" from a
// character trie and forwards everything else to the wrapped dictionary. `DICT()` wraps the
// shared fuzzy dictionary; only the word-splitting rule uses it.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "lexicon/char_trie.h"
#include "lexicon/forwarding_dictionary.h"

namespace lexoran_core::spell {

class TrieDictionary final : public ForwardingDictionary<Dictionary> {
public:
    explicit TrieDictionary(std::shared_ptr<const Dictionary> inner);
    // `trie_of_spellings` gives the trie of the wrapped dictionary's spellings in the order it
    // lists them, which is code-point order; it runs on a thread of its own.
    TrieDictionary(std::shared_ptr<const Dictionary> inner, std::function<CharTrie()> trie_of_spellings);

    static const std::shared_ptr<const TrieDictionary>& DICT();

    // Exact prefixes, letter case included, shortest first.
    std::vector<std::u32string_view> find_words_with_common_prefix(std::u32string_view word) const override;

private:
    using Spellings = std::vector<std::u32string_view>;  // sorted; views into the wrapped dictionary
    std::shared_ptr<const Spellings> spellings_;
    // Built on a thread of its own; only a prefix lookup waits for it. Destroying the dictionary
    // waits for the build.
    std::shared_future<CharTrie> trie_;
};

}  // namespace lexoran_core::spell
