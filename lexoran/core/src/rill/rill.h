// One expression of the rule language, without statements, turned into an expression; the
// phrase tables use it. No reference can resolve here.
#pragma once

#include <string_view>

#include "rill/error.h"
#include "text/expr/expr_ptr.h"

namespace lexoran_core::rill {

error::Result<expr::BoxedExpr> rill_expr_to_expr(std::string_view text);

}  // namespace lexoran_core::rill
