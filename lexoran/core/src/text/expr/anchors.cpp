// The two anchors. Neither walks its unit again at every cursor: the start anchor looks back only
// from a word-like token, and only as far as the word-like token before it; the end anchor reads
// the unit's last token that is not whitespace from the driver's memo once it has been found.
#include "text/expr/anchors.h"

#include "text/expr/unit_memo.h"

namespace lexoran_core::expr {
namespace {

// The index of the last token that is neither a space nor a newline.
std::optional<std::size_t> last_not_whitespace(Tokens tokens) {
    for (std::size_t i = tokens.size(); i-- > 0;) {
        ++steps;
        if (!tokens[i].kind.is_whitespace()) return i;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Span> AnchorStart::run(std::size_t cursor, Tokens tokens, std::u32string_view) const {
    if (cursor >= tokens.size() || !tokens[cursor].kind.is_word_like()) return std::nullopt;
    for (std::size_t i = cursor; i-- > 0;) {
        ++steps;
        if (tokens[i].kind.is_word_like()) return std::nullopt;
    }
    return Span(cursor, cursor);
}

std::optional<Span> AnchorEnd::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    UnitMemo* memo = UnitMemo::of(tokens, source);
    const std::optional<std::size_t> last = memo ? memo->last_not_whitespace() : last_not_whitespace(tokens);
    if (last && cursor >= *last) return Span(cursor, cursor);
    return std::nullopt;
}

}  // namespace lexoran_core::expr
