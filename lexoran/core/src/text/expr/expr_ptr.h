// Owned and shared expressions: the pointer forms in which combinators and sequences hold their
// parts, and `boxed`, which turns any expression value, pointer or token test into an owned part.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "text/expr/expr.h"

namespace lexoran_core::expr {

using BoxedExpr = std::unique_ptr<Expr>;
using SharedExprPtr = std::shared_ptr<const Expr>;

// A part that several rules, tables or sequences hold: it runs the one shared target.
class SharedExpr final : public Expr {
public:
    explicit SharedExpr(SharedExprPtr target) : target_(std::move(target)) {}

    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        return target_->run(cursor, tokens, source);
    }
    std::optional<FirstWords> first_words() const override { return target_->first_words(); }
    std::optional<FirstWords> key_words() const override { return target_->key_words(); }
    KeyTests key_tests() const override { return target_->key_tests(); }

private:
    SharedExprPtr target_;
};

template <class T>
concept ExprValue = std::derived_from<std::remove_cvref_t<T>, Expr>;

// A function of one token and the source characters that answers true or false.
template <class F>
concept TokenTest = !ExprValue<F> && std::is_invocable_r_v<bool, const std::remove_cvref_t<F>&, const Token&,
                                                           std::u32string_view>;

template <class T>
struct is_owned_expr_ptr : std::false_type {};
template <class E, class D>
struct is_owned_expr_ptr<std::unique_ptr<E, D>> : std::bool_constant<std::derived_from<E, Expr>> {};

template <class T>
struct is_shared_expr_ptr : std::false_type {};
template <class E>
struct is_shared_expr_ptr<std::shared_ptr<E>> : std::bool_constant<std::derived_from<std::remove_const_t<E>, Expr>> {};

// Anything that can stand as a part: an expression value (moved in), an owned pointer, a
// shared pointer, or a token test.
template <class T>
concept IntoExpr = ExprValue<T> || is_owned_expr_ptr<std::remove_cvref_t<T>>::value ||
                   is_shared_expr_ptr<std::remove_cvref_t<T>>::value || TokenTest<T>;

template <IntoExpr T>
BoxedExpr boxed(T&& part) {
    using U = std::remove_cvref_t<T>;
    if constexpr (ExprValue<T>) {
        return std::make_unique<U>(std::forward<T>(part));
    } else if constexpr (is_owned_expr_ptr<U>::value) {
        return BoxedExpr(std::forward<T>(part).release());
    } else if constexpr (is_shared_expr_ptr<U>::value) {
        return std::make_unique<SharedExpr>(SharedExprPtr(std::forward<T>(part)));
    } else {
        return std::make_unique<TokenPredicate<U>>(std::forward<T>(part));
    }
}

// The parts in the order given, each made an owned part.
template <IntoExpr... Parts>
std::vector<BoxedExpr> exprs(Parts&&... parts) {
    std::vector<BoxedExpr> out;
    out.reserve(sizeof...(Parts));
    (out.push_back(boxed(std::forward<Parts>(parts))), ...);
    return out;
}

// Any of the parts may start a match; an empty list never matches, so it starts nowhere.
std::optional<FirstWords> first_words_of_any(const std::vector<BoxedExpr>& parts);
// Some part lies in every match: none when any part holds no key word.
std::optional<FirstWords> key_words_of_any(const std::vector<BoxedExpr>& parts);

// Every element of a list (of sequences, words, word sets, ...) made an owned part, in order.
template <class Range>
std::vector<BoxedExpr> exprs_from(Range&& parts) {
    std::vector<BoxedExpr> out;
    for (auto&& part : parts) out.push_back(boxed(std::move(part)));
    return out;
}

}  // namespace lexoran_core::expr
