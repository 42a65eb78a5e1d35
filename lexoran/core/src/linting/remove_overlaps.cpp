// Removing overlapping lints, and lints under an expression's matches.
#include "linting/remove_overlaps.h"

#include <algorithm>

namespace lexoran_core {

// Sorts the lints into the order in which they should win, then sweeps once from left to right and
// keeps each lint that starts at or after the end of the last one kept. The list is replaced by
// the kept ones; with fewer than two lints nothing can overlap, so it is left as it is.
void remove_overlaps(std::vector<linting::Lint>& lints) {
    if (lints.size() < 2) return;
    // The priority sort has to come first: the position sort below is stable, so among identical
    // spans it leaves the lowest priority value in front, and equal priorities in their given
    // order.
    std::stable_sort(lints.begin(), lints.end(), [](const auto& a, const auto& b) { return a.priority < b.priority; });
    std::stable_sort(lints.begin(), lints.end(), [](const auto& a, const auto& b) {
        if (a.span.start != b.span.start) return a.span.start < b.span.start;
        return a.span.end > b.span.end;
    });
    std::vector<linting::Lint> kept;
    kept.reserve(lints.size());
    std::size_t boundary = 0;
    for (auto& lint : lints) {
        // A dropped lint does not move the boundary. With spans 0-5, 3-8 and 5-9, the second is
        // dropped (3 < 5) and the third is kept (5 is not below 5).
        if (lint.span.start < boundary) continue;
        boundary = lint.span.end;
        kept.push_back(std::move(lint));
    }
    lints = std::move(kept);
}

void remove_lints_overlapping_expr(const expr::Expr& expr, const Document& document,
                                   std::vector<linting::Lint>& lints) {
    if (lints.empty()) return;
    const auto& tokens = document.tokens();
    std::vector<Span> covered;
    expr::UnitMemo memo(tokens, document.source());
    expr::UnitMemo::Active remembering(memo);
    for (std::size_t cursor = 0; cursor < tokens.size(); ++cursor) {
        ++expr::steps;
        auto match = expr.run(cursor, tokens, document.source());
        if (!match || match->is_empty()) continue;
        // The match counts tokens while lints count characters, so it is converted here. Its end
        // is exclusive, and the check for an empty match above keeps `end - 1` from falling before
        // the start.
        covered.emplace_back(tokens[match->start].span.start, tokens[match->end - 1].span.end);
    }
    if (covered.empty()) return;
    std::erase_if(lints, [&](const linting::Lint& lint) {
        return std::any_of(covered.begin(), covered.end(), [&](const Span& s) {
            // Both spans are half-open: against a covered 6-9, a lint at 4-6 stays and one at 4-7
            // goes.
            return lint.span.start < s.end && s.start < lint.span.end;
        });
    });
}

}  // namespace lexoran_core
