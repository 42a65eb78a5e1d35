// First match: the alternatives in insertion order.
#include "text/expr/first_match_of.h"

namespace lexoran_core::expr {

std::optional<Span> FirstMatchOf::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    for (const auto& alternative : alternatives_) {
        if (auto found = alternative->run(cursor, tokens, source)) return found;
    }
    return std::nullopt;
}

}  // namespace lexoran_core::expr
