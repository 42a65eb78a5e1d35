// Longest match: a later alternative replaces the best one when at least as long.
#include "text/expr/longest_match_of.h"

namespace lexoran_core::expr {

std::optional<Span> LongestMatchOf::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    std::optional<Span> best;
    by_word_.for_each_at(cursor, tokens, source, alternatives_.size(), [&](std::uint32_t ordinal) {
        auto found = alternatives_[ordinal]->run(cursor, tokens, source);
        if (found && (!best || found->len() >= best->len())) best = found;
        return true;
    });
    return best;
}

}  // namespace lexoran_core::expr
