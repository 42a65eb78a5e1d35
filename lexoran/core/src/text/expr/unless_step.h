// Any single token at the cursor, provided the condition does not match there (an empty match
// of the condition counts as a match).
#pragma once

#include "text/expr/expr_ptr.h"

namespace lexoran_core::expr {

class UnlessStep final : public Expr {
public:
    explicit UnlessStep(BoxedExpr condition) : condition_(std::move(condition)) {}

    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        if (condition_->run(cursor, tokens, source)) return std::nullopt;
        if (cursor >= tokens.size()) return std::nullopt;
        return Span(cursor, cursor + 1);
    }

private:
    BoxedExpr condition_;
};

}  // namespace lexoran_core::expr
