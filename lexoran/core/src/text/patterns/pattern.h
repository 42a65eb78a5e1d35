// The two pattern interfaces: a matcher over the start of a token list, and a test on one
// token. Both are expressions: at a cursor they match the tokens the pattern consumes from there.
#pragma once

#include <cstddef>
#include <optional>

#include "text/expr/expr.h"

namespace lexoran_core::patterns {

class Pattern : public expr::Expr {
public:
    // How many tokens from the start of `tokens` the pattern consumes, or none.
    virtual std::optional<std::size_t> matches(Tokens tokens, std::u32string_view source) const = 0;

    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        if (cursor > tokens.size()) fail_span_content();
        auto count = matches(tokens.subspan(cursor), source);
        if (!count) return std::nullopt;
        return Span(cursor, cursor + *count);
    }
};

class SingleTokenPattern : public Pattern {
public:
    virtual bool matches_token(const Token& token, std::u32string_view source) const = 0;

    std::optional<std::size_t> matches(Tokens tokens, std::u32string_view source) const final {
        if (tokens.empty() || !matches_token(tokens.front(), source)) return std::nullopt;
        return 1;
    }
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const final {
        if (cursor >= tokens.size() || !matches_token(tokens[cursor], source)) return std::nullopt;
        return Span(cursor, cursor + 1);
    }
    expr::KeyTests key_tests() const override { return {{this}}; }
};

}  // namespace lexoran_core::patterns
