// The first part finds the outer match; each further part narrows it to the first place inside
// it, tried from its first token on, where that part matches.
#pragma once

#include <vector>

#include "text/expr/expr_ptr.h"

namespace lexoran_core::expr {

class Filter final : public Expr {
public:
    explicit Filter(std::vector<BoxedExpr> parts) : parts_(std::move(parts)) {}

    // No parts, an outer match that fails, or a narrowing with nothing left is no match.
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
    // Those of the outer match.
    std::optional<FirstWords> first_words() const override {
        if (parts_.empty()) return FirstWords{};
        return parts_.front()->first_words();
    }
    // Every part matches inside the outer match, so the smallest set of any part.
    std::optional<FirstWords> key_words() const override;
    // Every part matches inside the outer match.
    KeyTests key_tests() const override;

private:
    std::vector<BoxedExpr> parts_;
};

}  // namespace lexoran_core::expr
