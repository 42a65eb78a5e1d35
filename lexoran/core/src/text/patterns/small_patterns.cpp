// Whitespace runs.
#include "text/patterns/small_patterns.h"

namespace lexoran_core::patterns {

std::optional<std::size_t> WhitespacePattern::matches(Tokens tokens, std::u32string_view) const {
    std::size_t count = 0;
    while (count < tokens.size() && tokens[count].kind.is_whitespace()) ++count;
    expr::steps += count;
    if (count == 0) return std::nullopt;
    return count;
}

}  // namespace lexoran_core::patterns
