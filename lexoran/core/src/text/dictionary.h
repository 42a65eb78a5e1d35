// The interface every dictionary of the grammar library implements. Lookups go by `WordId`, so
// they ignore letter case and typographic variants unless an operation says it is exact. Views and
// pointers handed out live as long as the dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "text/dict_word_metadata.h"
#include "text/fuzzy_match_result.h"
#include "text/word_id.h"

namespace lexoran_core::spell {

// Iterates over stored spellings; knows how many remain and can skip without producing them.
class WordsIter {
public:
    virtual ~WordsIter() = default;
    virtual std::optional<std::u32string_view> next() = 0;
    virtual std::size_t remaining() const = 0;
    virtual void skip(std::size_t count) = 0;
};

class Dictionary {
public:
    virtual ~Dictionary() = default;

    virtual bool contains_word(std::u32string_view word) const = 0;
    virtual bool contains_word_str(std::string_view word) const = 0;
    // The normalised word equals the stored spelling exactly, letter case included.
    virtual bool contains_exact_word(std::u32string_view word) const = 0;
    virtual bool contains_exact_word_str(std::string_view word) const = 0;
    // Stored words within `max_distance` edits, nearest first, without the word itself.
    virtual std::vector<FuzzyMatchResult> fuzzy_match(std::u32string_view word, std::uint8_t max_distance,
                                                      std::size_t max_results) const = 0;
    virtual std::vector<FuzzyMatchResult> fuzzy_match_str(std::string_view word, std::uint8_t max_distance,
                                                          std::size_t max_results) const = 0;
    // The stored spelling of the word's entry ("paris" gives "Paris").
    virtual std::optional<std::u32string_view> get_correct_capitalization_of(std::u32string_view word) const = 0;
    // Null when the dictionary does not hold the word.
    virtual const DictWordMetadata* get_word_metadata(std::u32string_view word) const = 0;
    virtual const DictWordMetadata* get_word_metadata_str(std::string_view word) const = 0;
    virtual std::unique_ptr<WordsIter> words_iter() const = 0;
    virtual std::size_t word_count() const = 0;
    virtual std::optional<std::u32string_view> get_word_from_id(WordId id) const = 0;
    // Stored spellings that begin with `prefix`, exactly (case-sensitive).
    virtual std::vector<std::u32string_view> find_words_with_prefix(std::u32string_view prefix) const = 0;
    // Stored spellings that are a prefix of `word` (the word itself included), exactly.
    virtual std::vector<std::u32string_view> find_words_with_common_prefix(std::u32string_view word) const = 0;
};

}  // namespace lexoran_core::spell
