// Phrases filed under their first word: one hash lookup of the word at the cursor (exact
// characters, case kept) replaces trying every phrase.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "text/expr/first_match_of.h"

namespace lexoran_core::expr {

class WordExprGroup final : public Expr {
public:
    // Appends the expression to the alternatives filed under the word's exact characters.
    template <IntoExpr E>
    void add(std::string_view word, E&& expr) {
        add_boxed(word, boxed(std::forward<E>(expr)));
    }
    // Files the word itself, matched with its exact characters.
    void add_word(std::string_view word);

    // No match past the end, at a token that is not a word, or for a word not filed.
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
    std::optional<FirstWords> first_words() const override;

private:
    void add_boxed(std::string_view word, BoxedExpr expr);

    struct CharsHash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view chars) const { return std::hash<std::u32string_view>{}(chars); }
    };
    std::unordered_map<std::u32string, FirstMatchOf, CharsHash, std::equal_to<>> groups_;
};

}  // namespace lexoran_core::expr
