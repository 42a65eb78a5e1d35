// First match: the alternatives in insertion order.
#include "text/expr/first_match_of.h"

namespace lexoran_core::expr {

std::optional<Span> FirstMatchOf::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    std::optional<Span> first;
    by_word_.for_each_at(cursor, tokens, source, alternatives_.size(), [&](std::uint32_t ordinal) {
        first = alternatives_[ordinal]->run(cursor, tokens, source);
        // True asks for the next ordinal, so the walk ends at the first match; LongestMatchOf
        // always returns true to see them all.
        return !first;
    });
    return first;
}

}  // namespace lexoran_core::expr
