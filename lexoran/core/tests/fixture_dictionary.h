// Test support: a dictionary over a small table of words, for tests that need metadata lookups
// and stored spellings without the embedded word list. Only the lookups the text model makes are
// answered from the table; the rest answer as an empty dictionary would.
#pragma once

#include <map>
#include <string>

#include "text/dictionary.h"
#include "text/char_string.h"
#include "text/document.h"
#include "text/utf8_text.h"

namespace lexoran_core::testing {

class FixtureDictionary final : public spell::Dictionary {
public:
    // `spelling` is the stored form ("Paris", "iPhone"); lookups ignore case.
    void add(std::u32string spelling, DictWordMetadata metadata) {
        auto k = key(spelling);
        entries_[std::move(k)] = Entry{std::move(spelling), metadata};
    }

    const DictWordMetadata* get_word_metadata(std::u32string_view word) const override {
        auto it = entries_.find(key(word));
        return it == entries_.end() ? nullptr : &it->second.metadata;
    }
    const DictWordMetadata* get_word_metadata_str(std::string_view word) const override {
        return get_word_metadata(decode_utf8_lossy(word));
    }
    std::optional<std::u32string_view> get_correct_capitalization_of(std::u32string_view word) const override {
        auto it = entries_.find(key(word));
        if (it == entries_.end()) return std::nullopt;
        return std::u32string_view(it->second.spelling);
    }
    bool contains_word(std::u32string_view word) const override { return get_word_metadata(word) != nullptr; }
    bool contains_word_str(std::string_view word) const override { return get_word_metadata_str(word) != nullptr; }
    bool contains_exact_word(std::u32string_view word) const override {
        auto found = get_correct_capitalization_of(word);
        return found && *found == word;
    }
    bool contains_exact_word_str(std::string_view word) const override {
        return contains_exact_word(decode_utf8_lossy(word));
    }
    std::vector<spell::FuzzyMatchResult> fuzzy_match(std::u32string_view, std::uint8_t, std::size_t) const override {
        return {};
    }
    std::vector<spell::FuzzyMatchResult> fuzzy_match_str(std::string_view, std::uint8_t, std::size_t) const override {
        return {};
    }
    std::unique_ptr<spell::WordsIter> words_iter() const override { return nullptr; }
    std::size_t word_count() const override { return entries_.size(); }
    std::optional<std::u32string_view> get_word_from_id(spell::WordId) const override { return std::nullopt; }
    std::vector<std::u32string_view> find_words_with_prefix(std::u32string_view) const override { return {}; }
    std::vector<std::u32string_view> find_words_with_common_prefix(std::u32string_view) const override { return {}; }

private:
    struct Entry {
        std::u32string spelling;
        DictWordMetadata metadata;
    };
    static std::u32string key(std::u32string_view word) {
        auto folded = normalized(word);
        return to_lower(folded.view()).into_owned();
    }
    std::map<std::u32string, Entry> entries_;
};

}  // namespace lexoran_core::testing

namespace lexoran_core::testing {

// A chunker that marks nothing, for annotated documents whose tests need only metadata.
class NoPhraseChunker final : public lexoran_pos_utils::Chunker {
public:
    std::vector<bool> chunk_sentence(std::span<const std::string> words,
                                     std::span<const std::optional<UPOS>>) override {
        return std::vector<bool>(words.size(), false);
    }
};

// The text parsed with dictionary metadata only.
inline Document parse_with(const FixtureDictionary& dictionary, std::string_view text) {
    lexoran_pos_utils::BrillTagger tagger;  // knows no word, so tags nothing
    NoPhraseChunker chunker;
    return Document::parse(text, dictionary, tagger, chunker);
}

}  // namespace lexoran_core::testing
