// The inner expression repeated greedily, as often as it matches in a row, with a required
// minimum and no maximum. An empty inner match ends the repetition successfully.
#pragma once

#include <cstddef>

#include "text/expr/expr_ptr.h"
#include "text/expr/unit_memo.h"

namespace lexoran_core::expr {

class Repeating final : public Expr {
public:
    Repeating(BoxedExpr inner, std::size_t required) : inner_(std::move(inner)), required_(required) {}

    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
    // Without a required repetition it matches empty anywhere.
    std::optional<FirstWords> first_words() const override {
        if (required_ == 0) return std::nullopt;
        return inner_->first_words();
    }
    std::optional<FirstWords> key_words() const override {
        if (required_ == 0) return std::nullopt;
        return inner_->key_words();
    }
    KeyTests key_tests() const override {
        if (required_ == 0) return {};
        return inner_->key_tests();
    }

private:
    // The repetitions from a position on, walked as they come; none when there are more than
    // `limit` of them.
    std::optional<UnitMemo::Repetitions> follow(std::size_t position, Tokens tokens, std::u32string_view source,
                                                std::size_t limit) const;
    // The same through the unit's table, which the walk fills.
    UnitMemo::Repetitions follow_remembered(UnitMemo::RepetitionTable& table, std::size_t position, Tokens tokens,
                                            std::u32string_view source) const;

    BoxedExpr inner_;
    std::size_t required_;
};

}  // namespace lexoran_core::expr
