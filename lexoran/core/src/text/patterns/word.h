// One word token with the given characters, compared by one of three case rules. A typographic
// apostrophe, dash or quote in the text matches the ASCII one written in the word ("don’t" is
// "don't"), as many editors type them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/patterns/pattern.h"

namespace lexoran_core::patterns {

enum class WordCase : std::uint8_t {
    // Same length, ASCII A-Z folded; no other character folded.
    CaseInsensitive = 0,
    // Exactly the stored characters.
    CaseSensitive = 1,
    // As CaseInsensitive, for tokens whose casing is unmixed (lower, capitalised or capitals).
    CaseInsensitiveUnmixed = 2,
};

class Word final : public SingleTokenPattern {
public:
    explicit Word(std::u32string_view word, WordCase word_case = WordCase::CaseInsensitive)
        : chars_(word), case_(word_case) {}
    explicit Word(std::string_view word, WordCase word_case = WordCase::CaseInsensitive);

    bool matches_token(const Token& token, std::u32string_view source) const override;
    std::optional<expr::FirstWords> first_words() const override {
        return expr::FirstWords{expr::fold_word(chars_)};
    }

private:
    std::u32string chars_;
    WordCase case_;
};

// One character, or all but the first lower case, or a first character that is not lower case
// followed by no lower-case character.
bool is_unmixed_casing(std::u32string_view chars);

}  // namespace lexoran_core::patterns
