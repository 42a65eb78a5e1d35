// Combining two expressions into one, consuming both: first match, longest match, both, and the
// receiver where the other does not match. The result always has exactly two parts, so `or_`
// of a FirstMatchOf nests it rather than appending to it.
#pragma once

#include "text/expr/all.h"
#include "text/expr/first_match_of.h"
#include "text/expr/longest_match_of.h"
#include "text/expr/unless_step.h"

namespace lexoran_core::expr {

template <IntoExpr A, IntoExpr B>
FirstMatchOf or_(A&& receiver, B&& other) {
    return FirstMatchOf(exprs(std::forward<A>(receiver), std::forward<B>(other)));
}

template <IntoExpr A, IntoExpr B>
LongestMatchOf or_longest(A&& receiver, B&& other) {
    return LongestMatchOf(exprs(std::forward<A>(receiver), std::forward<B>(other)));
}

template <IntoExpr A, IntoExpr B>
All and_(A&& receiver, B&& other) {
    return All(exprs(std::forward<A>(receiver), std::forward<B>(other)));
}

// Matches where the receiver matches, the condition does not and a token stands at the cursor;
// the span is the receiver's, or that one token when the receiver matched empty.
template <IntoExpr A, IntoExpr B>
All but_not(A&& receiver, B&& condition) {
    return All(exprs(std::forward<A>(receiver), UnlessStep(boxed(std::forward<B>(condition)))));
}

}  // namespace lexoran_core::expr
