// Whitespace runs.
#include "text/patterns/small_patterns.h"

#include "text/expr/unit_memo.h"

namespace lexoran_core::patterns {

std::optional<std::size_t> WhitespacePattern::matches(Tokens tokens, std::u32string_view) const {
    std::size_t count = 0;
    while (count < tokens.size() && tokens[count].kind.is_whitespace()) ++count;
    expr::steps += count;
    if (count == 0) return std::nullopt;
    return count;
}

std::optional<Span> WhitespacePattern::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    expr::UnitMemo* memo = expr::UnitMemo::of(tokens, source);
    if (!memo) return Pattern::run(cursor, tokens, source);
    if (cursor > tokens.size()) fail_span_content();
    // No run, or a run of one token, the common cases, are read as they stand, in the steps the
    // walk would take; the memo serves the longer runs.
    if (cursor == tokens.size() || !tokens[cursor].kind.is_whitespace()) {
        ++expr::steps;
        return std::nullopt;
    }
    if (cursor + 1 == tokens.size() || !tokens[cursor + 1].kind.is_whitespace()) {
        expr::steps += 2;
        return Span(cursor, cursor + 1);
    }
    const std::size_t end = memo->walk(this, cursor, [tokens](std::size_t at) {
        ++expr::steps;
        if (at < tokens.size() && tokens[at].kind.is_whitespace()) return expr::UnitMemo::WalkStep{false, at + 1};
        return expr::UnitMemo::WalkStep{true, at};
    });
    if (end == cursor) return std::nullopt;
    return Span(cursor, end);
}

}  // namespace lexoran_core::patterns
