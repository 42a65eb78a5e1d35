// The inner match, or an empty match at the cursor when the inner expression does not match.
#pragma once

#include "text/expr/expr_ptr.h"

namespace lexoran_core::expr {

class Optional final : public Expr {
public:
    explicit Optional(BoxedExpr inner) : inner_(std::move(inner)) {}

    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        if (auto found = inner_->run(cursor, tokens, source)) return found;
        return Span(cursor, cursor);
    }

private:
    BoxedExpr inner_;
};

}  // namespace lexoran_core::expr
