// The dictionary the grammar library runs with: the same words and metadata as the mutable
// dictionary, plus an ordered index of every spelling for fast fuzzy lookup. `DICT()` is the
// process-wide instance over the embedded word list.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "spell/char_trie.h"
#include "spell/dictionary.h"
#include "spell/mutable_dictionary.h"

namespace lexoran_core::spell {

class FstDictionary final : public Dictionary {
public:
    // Order and repeats of the input do not matter: of equal spellings one is kept.
    explicit FstDictionary(std::vector<std::pair<std::u32string, DictWordMetadata>> words);
    // Every entry becomes a (spelling, metadata) pair.
    static FstDictionary from_mutable(MutableDictionary dictionary);

    // The shared instance, built on first use from a copy of the shared mutable dictionary;
    // concurrent first users wait for the one build.
    static const std::shared_ptr<const FstDictionary>& DICT();

    bool contains_word(std::u32string_view word) const override { return inner_->contains_word(word); }
    bool contains_word_str(std::string_view word) const override { return inner_->contains_word_str(word); }
    bool contains_exact_word(std::u32string_view word) const override { return inner_->contains_exact_word(word); }
    bool contains_exact_word_str(std::string_view word) const override {
        return inner_->contains_exact_word_str(word);
    }
    std::vector<FuzzyMatchResult> fuzzy_match(std::u32string_view word, std::uint8_t max_distance,
                                              std::size_t max_results) const override;
    std::vector<FuzzyMatchResult> fuzzy_match_str(std::string_view word, std::uint8_t max_distance,
                                                  std::size_t max_results) const override;
    std::optional<std::u32string_view> get_correct_capitalization_of(std::u32string_view word) const override {
        return inner_->get_correct_capitalization_of(word);
    }
    const DictWordMetadata* get_word_metadata(std::u32string_view word) const override {
        return inner_->get_word_metadata(word);
    }
    const DictWordMetadata* get_word_metadata_str(std::string_view word) const override {
        return inner_->get_word_metadata_str(word);
    }
    std::unique_ptr<WordsIter> words_iter() const override { return inner_->words_iter(); }
    std::size_t word_count() const override { return inner_->word_count(); }
    std::optional<std::u32string_view> get_word_from_id(WordId id) const override {
        return inner_->get_word_from_id(id);
    }
    std::vector<std::u32string_view> find_words_with_prefix(std::u32string_view prefix) const override {
        return inner_->find_words_with_prefix(prefix);
    }
    std::vector<std::u32string_view> find_words_with_common_prefix(std::u32string_view word) const override {
        return inner_->find_words_with_common_prefix(word);
    }

private:
    CharTrie word_index_;             // every spelling, in code-point order
    std::vector<WordId> key_ids_;     // the id of each spelling of the index
    std::shared_ptr<const MutableDictionary> inner_;
};

}  // namespace lexoran_core::spell
