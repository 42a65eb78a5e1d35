// Compiling a lone expression text.
#include "rill/rill.h"

#include "rill/parsing.h"

namespace lexoran_core::rill {

error::Result<expr::BoxedExpr> rill_expr_to_expr(std::string_view text) {
    auto root = parsing::parse_expr_str(text, true);
    if (!root) return std::move(root).error();
    return root->to_expr(NamedExprs{});
}

}  // namespace lexoran_core::rill
