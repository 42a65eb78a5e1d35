// The two anchors.
#include "text/expr/anchors.h"

namespace lexoran_core::expr {

std::optional<Span> AnchorStart::run(std::size_t cursor, Tokens tokens, std::u32string_view) const {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        ++steps;
        if (tokens[i].kind.is_word_like()) {
            if (i == cursor) return Span(cursor, cursor);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<Span> AnchorEnd::run(std::size_t cursor, Tokens tokens, std::u32string_view) const {
    for (std::size_t i = tokens.size(); i-- > 0;) {
        ++steps;
        if (!tokens[i].kind.is_whitespace()) {
            if (cursor >= i) return Span(cursor, cursor);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace lexoran_core::expr
