// The matchers that are not a test on one fixed word: any token, a whitespace run, and the
// inversion of another pattern.
#pragma once

#include <memory>

#include "text/patterns/pattern.h"

namespace lexoran_core::patterns {

// Any one token of any kind; none only at the end of the tokens.
class AnyPattern final : public SingleTokenPattern {
public:
    bool matches_token(const Token&, std::u32string_view) const override { return true; }
    // Every unit holds a token.
    expr::KeyTests key_tests() const override { return {}; }
};

// The run of consecutive space and newline tokens at the start, at least one; a paragraph break
// is not whitespace.
class WhitespacePattern final : public Pattern {
public:
    std::optional<std::size_t> matches(Tokens tokens, std::u32string_view source) const override;
    // Within a driver's unit a long run's end comes from the unit's memo, so a long run is
    // walked once and not again from each of its tokens.
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
};

// The one token at the cursor when the inner pattern does not match from there.
class Invert final : public Pattern {
public:
    explicit Invert(std::unique_ptr<Pattern> inner) : inner_(std::move(inner)) {}

    std::optional<std::size_t> matches(Tokens tokens, std::u32string_view source) const override {
        if (tokens.empty() || inner_->matches(tokens, source)) return std::nullopt;
        return 1;
    }

private:
    std::unique_ptr<Pattern> inner_;
};

}  // namespace lexoran_core::patterns
