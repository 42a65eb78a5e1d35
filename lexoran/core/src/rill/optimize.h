// Simplifying expression trees before they are compiled: one-item sequences and lists become
// their item, and a list of tag names becomes one set of tags.
#pragma once

#include "rill/ast.h"

namespace lexoran_core::rill {

// Simplifies the node in place, looking through "!" to the first node below it that is not a
// negation. Answers whether it reported a change; callers repeat until it reports none. Merging
// a list of tag names into one is not reported as a change.
bool optimize_expr(AstExprNode& node);

}  // namespace lexoran_core::rill
