// Repeating: the window grows over each non-empty repetition; the position follows the match's
// end, or its start when that lies before the position.
#include "text/expr/repeating.h"

#include <algorithm>

namespace lexoran_core::expr {

std::optional<Span> Repeating::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    Span window(cursor, cursor);
    std::size_t count = 0;
    std::size_t position = cursor;
    for (;;) {
        ++steps;
        auto found = inner_->run(position, tokens, source);
        if (!found) break;
        if (found->is_empty()) return window;
        window = Span(std::min(window.start, found->start), std::max(window.end, found->end));
        ++count;
        position = found->end > position ? found->end : (found->start < position ? found->start : position);
    }
    if (count >= required_) return window;
    return std::nullopt;
}

}  // namespace lexoran_core::expr
