// Every part must match at the same cursor; the match is the longest part's, the earliest of
// equally long ones.
#pragma once

#include <vector>

#include "text/expr/expr_ptr.h"

namespace lexoran_core::expr {

class All final : public Expr {
public:
    All() = default;
    explicit All(std::vector<BoxedExpr> parts) : parts_(std::move(parts)) {}

    // Appends one more part.
    All& add(BoxedExpr part) {
        parts_.push_back(std::move(part));
        return *this;
    }

    // An empty All never matches; later parts are not run once one fails.
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
    // Every part must match, so each part that knows its words narrows them.
    std::optional<FirstWords> first_words() const override;
    std::optional<FirstWords> key_words() const override;
    KeyTests key_tests() const override;

private:
    std::vector<BoxedExpr> parts_;
};

}  // namespace lexoran_core::expr
