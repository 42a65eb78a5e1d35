// A table of (expression, value) rows. As an expression it matches like the first row that
// matches; rules read which row that was with `lookup`.
#pragma once

#include <vector>

#include "text/expr/expr_ptr.h"

namespace lexoran_core::expr {

template <class Value>
class ExprMap final : public Expr {
public:
    struct Row {
        BoxedExpr expr;
        Value value;
    };

    template <IntoExpr E>
    void insert(E&& expr, Value value) {
        rows_.push_back(Row{boxed(std::forward<E>(expr)), std::move(value)});
    }

    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        for (const auto& row : rows_) {
            if (auto found = row.expr->run(cursor, tokens, source)) return found;
        }
        return std::nullopt;
    }

    std::optional<FirstWords> first_words() const override {
        std::optional<FirstWords> out = FirstWords{};
        for (const auto& row : rows_) {
            out = either_first_words(std::move(out), row.expr->first_words());
            if (!out) break;
        }
        return out;
    }

    // A match is some row's match, so it holds a key word of that row.
    std::optional<FirstWords> key_words() const override {
        std::optional<FirstWords> out = FirstWords{};
        for (const auto& row : rows_) {
            out = either_first_words(std::move(out), row.expr->key_words());
            if (!out) break;
        }
        return out;
    }

    KeyTests key_tests() const override {
        return either_key_tests(rows_, [](const Row& row) { return row.expr.get(); });
    }

    // The value of the first row, in insertion order, that matches at the cursor.
    const Value* lookup(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
        for (const auto& row : rows_) {
            if (row.expr->run(cursor, tokens, source)) return &row.value;
        }
        return nullptr;
    }

private:
    std::vector<Row> rows_;
};

}  // namespace lexoran_core::expr
