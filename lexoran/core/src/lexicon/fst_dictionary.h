// The dictionary the grammar library runs with: the same words and metadata as the mutable
// dictionary, plus an ordered index of every spelling for fast fuzzy lookup. `DICT()` is the
// process-wide instance over the embedded word list.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lexicon/char_trie.h"
#include "lexicon/forwarding_dictionary.h"
#include "lexicon/mutable_dictionary.h"

namespace lexoran_core::spell {

class FstDictionary final : public ForwardingDictionary<MutableDictionary> {
public:
    // Order and repeats of the input do not matter: of equal spellings one is kept.
    explicit FstDictionary(std::vector<std::pair<std::u32string, DictWordMetadata>> words);
    // Every entry becomes a (spelling, metadata) pair.
    static FstDictionary from_mutable(MutableDictionary dictionary);

    // The shared instance, built on first use from the embedded data as the shared mutable
    // dictionary is (not a copy of it); concurrent first users wait for the one build.
    static const std::shared_ptr<const FstDictionary>& DICT();

    std::vector<FuzzyMatchResult> fuzzy_match(std::u32string_view word, std::uint8_t max_distance,
                                              std::size_t max_results) const override;
    std::vector<FuzzyMatchResult> fuzzy_match_str(std::string_view word, std::uint8_t max_distance,
                                                  std::size_t max_results) const override;

private:
    // The (spelling, metadata) pairs with the id of each spelling.
    struct Spellings {
        std::vector<std::pair<std::u32string, DictWordMetadata>> words;
        std::vector<WordId> ids;
    };
    explicit FstDictionary(Spellings spellings);
    // The entries are in spelling order, one entry to a spelling and id; `index_of_spellings` gives
    // the trie of their spellings in that order, on a thread of its own.
    FstDictionary(WordMap in_spelling_order, std::function<CharTrie()> index_of_spellings);
    void index_spellings(WordMap in_spelling_order);

    struct Index {
        CharTrie word_index;          // every spelling, in code-point order
        std::vector<WordId> key_ids;  // the id of each spelling of the index
        bool keys_are_spellings;      // key k is the spelling of entry k, and no two keys share an id
    };
    // Built on a thread of its own while the dictionary is already answering every other
    // lookup: only a fuzzy lookup waits for it. Destroying the dictionary waits for the build.
    std::shared_future<Index> index_;
};

}  // namespace lexoran_core::spell
