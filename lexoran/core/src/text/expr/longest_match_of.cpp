// Longest match: a later alternative replaces the best one when at least as long.
#include "text/expr/longest_match_of.h"

namespace lexoran_core::expr {

std::optional<Span> LongestMatchOf::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    std::optional<Span> best;
    for (const auto& alternative : alternatives_) {
        auto found = alternative->run(cursor, tokens, source);
        if (found && (!best || found->len() >= best->len())) best = found;
    }
    return best;
}

}  // namespace lexoran_core::expr
