// The hash-map dictionary built from the annotated word list and the affix annotations, and the
// process-wide shared instance built from the embedded ones.
#pragma once

#include <memory>
#include <string_view>
#include <variant>

#include "text/dictionary.h"
#include "lexicon/packed_word_map.h"
#include "lexicon/word_map.h"
#include "lexicon/wordfile/error.h"

namespace lexoran_core::spell {

class MutableDictionary final : public Dictionary {
public:
    MutableDictionary() = default;
    explicit MutableDictionary(WordMap word_map) : word_map_(std::move(word_map)) {}

    // Expands every entry of the word list, in file order, into one map. The word list is read
    // first, so its error wins when both texts are bad.
    static std::variant<MutableDictionary, wordfile::Error> from_word_files(std::string_view word_list_text,
                                                                           std::string_view annotations_text);

    // The shared instance over the embedded data, built on first use; the program stops with
    // "Failed to load curated dictionary: ..." when the embedded data is malformed. The data is
    // the embedded word files, expanded by `from_word_files` when the library was built.
    static const std::shared_ptr<const MutableDictionary>& curated();
    // A new instance over the embedded data, built as `curated()` is.
    static MutableDictionary build_curated();
    // The embedded data's entries in the order asked for, stopping the program as `curated()` does.
    static WordMap curated_word_map(packed_word_map::Order order);
    // The trie of the embedded data's spellings in spelling order, stopping the program as
    // `curated()` does.
    static CharTrie curated_spelling_trie();

    const WordMap& word_map() const { return word_map_; }
    WordMap take_word_map() && { return std::move(word_map_); }

    bool contains_word(std::u32string_view word) const override;
    bool contains_word_str(std::string_view word) const override;
    bool contains_exact_word(std::u32string_view word) const override;
    bool contains_exact_word_str(std::string_view word) const override;
    // Not used in this system (the fuzzy dictionary answers fuzzy lookups); answered correctly
    // but slowly, by indexing the spellings on every call.
    std::vector<FuzzyMatchResult> fuzzy_match(std::u32string_view word, std::uint8_t max_distance,
                                              std::size_t max_results) const override;
    std::vector<FuzzyMatchResult> fuzzy_match_str(std::string_view word, std::uint8_t max_distance,
                                                  std::size_t max_results) const override;
    std::optional<std::u32string_view> get_correct_capitalization_of(std::u32string_view word) const override;
    const DictWordMetadata* get_word_metadata(std::u32string_view word) const override;
    const DictWordMetadata* get_word_metadata_str(std::string_view word) const override;
    std::unique_ptr<WordsIter> words_iter() const override;
    std::size_t word_count() const override { return word_map_.size(); }
    std::optional<std::u32string_view> get_word_from_id(WordId id) const override;
    std::vector<std::u32string_view> find_words_with_prefix(std::u32string_view prefix) const override;
    std::vector<std::u32string_view> find_words_with_common_prefix(std::u32string_view word) const override;

private:
    WordMap word_map_;
};

}  // namespace lexoran_core::spell
