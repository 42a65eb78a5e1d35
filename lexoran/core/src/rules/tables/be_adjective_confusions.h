// The be + adjective rule set: a noun (or, for one rule, a verb) written after a form of "be"
// where its adjective is meant ("they are bias" for "they are biased").
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "linting/expr_linter.h"
#include "linting/lint_group.h"
#include "linting/rule_examples.h"
#include "text/expr/all.h"

namespace lexoran_core::linting {

class BeAdjectiveLinter final : public ExprLinter {
public:
    // The texts are constants of the table and are borrowed. A match followed, after one
    // whitespace token, by one of the exceptions is left alone.
    BeAdjectiveLinter(std::string_view noun, std::string_view adjective, std::span<const std::string_view> exceptions,
                      std::string_view message);

    const expr::Expr& expr() const override { return expr_; }
    std::optional<Lint> match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                   std::optional<MatchContext> context) const override;
    std::string_view description() const override {
        return "Detects incorrect use of 'be + verb' instead of `be + adjective`.";
    }

private:
    expr::All expr_;
    std::string_view noun_;
    std::string_view adjective_;
    std::span<const std::string_view> exceptions_;
    std::string_view message_;
};

namespace be_adjective_confusions {

// A rule's row, with its own examples and allowed sentences (an unused place is empty).
struct BeAdjective {
    std::string_view name;
    std::string_view noun;
    std::string_view adjective;
    std::span<const std::string_view> exceptions;
    std::string_view message;
    std::array<RuleExample, 2> examples = {};
    std::array<std::string_view, 2> allows = {};
};

std::span<const BeAdjective> table();

// Every rule of the table as a plain rule under its name, each on.
LintGroup lint_group();

// The key of the curated configuration group that lists every rule of the table.
inline constexpr std::string_view kConfigGroup = "word_choice";

}  // namespace be_adjective_confusions

}  // namespace lexoran_core::linting
