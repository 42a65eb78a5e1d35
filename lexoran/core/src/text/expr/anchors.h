// Empty matches that tie a position to the edges of the token list: the first word-like token,
// and the last token that is not whitespace.
#pragma once

#include "text/expr/expr.h"

namespace lexoran_core::expr {

// Matches empty at the first word-like token of the list; never when the list has none.
class AnchorStart final : public Expr {
public:
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
};

// Matches empty at or after the last token that is neither a space nor a newline (a paragraph
// break counts as a last token); never in a list of only whitespace.
class AnchorEnd final : public Expr {
public:
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
};

}  // namespace lexoran_core::expr
