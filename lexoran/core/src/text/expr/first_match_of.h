// The alternatives tried in order at one cursor; the first that matches wins.
#pragma once

#include <vector>

#include "text/expr/alternatives_by_word.h"
#include "text/expr/expr_ptr.h"

namespace lexoran_core::expr {

class FirstMatchOf final : public Expr {
public:
    FirstMatchOf() = default;
    explicit FirstMatchOf(std::vector<BoxedExpr> alternatives) : alternatives_(std::move(alternatives)) {
        for (std::size_t k = 0; k < alternatives_.size(); ++k) by_word_.add(*alternatives_[k], static_cast<std::uint32_t>(k));
    }

    void add(BoxedExpr alternative) {
        by_word_.add(*alternative, static_cast<std::uint32_t>(alternatives_.size()));
        alternatives_.push_back(std::move(alternative));
    }
    std::size_t size() const { return alternatives_.size(); }

    // No alternatives, or none matching, is no match.
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
    std::optional<FirstWords> first_words() const override { return first_words_of_any(alternatives_); }
    std::optional<FirstWords> key_words() const override { return key_words_of_any(alternatives_); }
    KeyTests key_tests() const override { return either_key_tests(alternatives_, [](const BoxedExpr& e) { return e.get(); }); }

private:
    std::vector<BoxedExpr> alternatives_;
    // Only the alternatives that can start at the cursor's word are run.
    AlternativesByWord by_word_;
};

}  // namespace lexoran_core::expr
