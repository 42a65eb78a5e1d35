// One expression of the rule language, without statements, turned into an expression; the
// phrase tables use it. No reference can resolve here.
#pragma once

#include <string_view>

#include "expr/expr_ptr.h"
#include "rill/error.h"

namespace lexoran_core::rill {

error::Result<expr::BoxedExpr> rill_expr_to_expr(std::string_view text);

}  // namespace lexoran_core::rill
