// A dictionary that answers every lookup from the dictionary it wraps. The wrappers derive from
// it and override only the lookups they answer themselves.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "text/dictionary.h"

namespace lexoran_core::spell {

// Passes each lookup shown here straight to `inner_`, with the same arguments and the result
// handed back unchanged. A wrapper derives from it with its own `Inner` type and overrides the
// lookups it answers differently. Control goes one way: the wrapped object knows nothing of the
// wrapper, so its methods can't reach the wrapper's overrides. `inner_` must be set before the
// first lookup, because no method tests it for null.
template <class Inner>
class ForwardingDictionary : public Dictionary {
public:
    bool contains_word(std::u32string_view word) const override { return inner_->contains_word(word); }
    bool contains_word_str(std::string_view word) const override { return inner_->contains_word_str(word); }
    bool contains_exact_word(std::u32string_view word) const override { return inner_->contains_exact_word(word); }
    bool contains_exact_word_str(std::string_view word) const override {
        return inner_->contains_exact_word_str(word);
    }
    std::vector<FuzzyMatchResult> fuzzy_match(std::u32string_view word, std::uint8_t max_distance,
                                              std::size_t max_results) const override {
        return inner_->fuzzy_match(word, max_distance, max_results);
    }
    // Goes to the wrapped dictionary's own version, not to this object's `fuzzy_match`. A wrapper
    // that overrides only one of the pair would answer the two text forms from different places,
    // which is why FstDictionary overrides both.
    std::vector<FuzzyMatchResult> fuzzy_match_str(std::string_view word, std::uint8_t max_distance,
                                                  std::size_t max_results) const override {
        return inner_->fuzzy_match_str(word, max_distance, max_results);
    }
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

protected:
    // Leaves `inner_` null, for a derived class that first has to prepare the wrapped object in
    // its constructor body, as FstDictionary does.
    ForwardingDictionary() = default;
    explicit ForwardingDictionary(std::shared_ptr<const Inner> inner) : inner_(std::move(inner)) {}

    // Shared and const: a derived class may hand a copy to another thread, which then keeps the
    // wrapped object alive for as long as it reads it.
    std::shared_ptr<const Inner> inner_;
};

}  // namespace lexoran_core::spell
