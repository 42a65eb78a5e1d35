// Pruning passes that rules apply to their own lint lists.
#pragma once

#include <vector>

#include "linting/lint.h"
#include "text/document.h"
#include "text/expr/expr.h"

namespace lexoran_core {

// Of overlapping lints keeps the one that starts first, of those the longest, of identical spans
// the lowest priority value and then the first given; the result is sorted by position.
void remove_overlaps(std::vector<linting::Lint>& lints);

// Removes every lint that overlaps a non-empty match of the expression at any token position of
// the document; lints that only touch a match stay.
void remove_lints_overlapping_expr(const expr::Expr& expr, const Document& document,
                                   std::vector<linting::Lint>& lints);

}  // namespace lexoran_core
