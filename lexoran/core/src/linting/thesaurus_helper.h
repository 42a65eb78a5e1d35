// Synonyms of a word as replacement suggestions: common synonyms first and, for a word the
// dictionary knows, those whose word classes match it best; each takes the word's letter case.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "linting/suggestion.h"
#include "text/token_kind.h"

namespace lexoran_core::thesaurus_helper {

// Produces the suggestions one by one; reads the word's characters, so it must not outlive them.
class SynonymSuggestions {
public:
    SynonymSuggestions(std::vector<std::string_view> synonyms, std::u32string_view word)
        : synonyms_(std::move(synonyms)), word_(word) {}

    std::optional<linting::Suggestion> next();
    std::size_t remaining() const { return synonyms_.size() - position_; }

private:
    std::vector<std::string_view> synonyms_;  // views into the shared thesaurus
    std::size_t position_ = 0;
    std::u32string_view word_;
};

// The number of the 45 word-class predicates on which two records differ.
std::uint32_t metadata_distance(const DictWordMetadata& a, const DictWordMetadata& b);

SynonymSuggestions get_synonym_replacement_suggestions(std::u32string_view word, const TokenKind& kind);

}  // namespace lexoran_core::thesaurus_helper
