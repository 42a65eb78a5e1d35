// The initialism rule set: one rule per chat-style initialism written as a word ("afaik",
// "IMHO"), each offering the words it stands for.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "linting/expr_linter.h"
#include "linting/lint_group.h"
#include "linting/rule_examples.h"
#include "text/patterns/word.h"

namespace lexoran_core::linting {

class InitialismLinter final : public ExprLinter {
public:
    // The initialism in lower case, and its expansions in the order they are offered.
    InitialismLinter(std::string_view initialism, std::span<const std::string_view> expansions);

    const expr::Expr& expr() const override { return expr_; }
    // One suggestion per expansion, its first letter a capital when the token's first is one.
    // Expansions are stored as correct English, so a stored capital ("I don't know") stays.
    std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view source) const override;
    std::string_view description() const override { return "Expands an initialism."; }

private:
    patterns::Word expr_;
    // Each expansion as its words.
    std::vector<std::vector<std::u32string>> expansions_;
};

namespace initialisms {

// A rule name, its initialism, its expansions (one or two), and its own examples and allowed
// sentences; an unused place is empty.
struct Initialism {
    std::string_view name;
    std::string_view initialism;
    std::array<std::string_view, 2> expansions;
    std::array<RuleExample, 2> examples = {};
    std::array<std::string_view, 2> allows = {};
};

std::span<const Initialism> table();

// Every rule of the table as a chunk rule under its name, each on.
LintGroup lint_group();

// The key of the curated configuration group that lists every rule of the table.
inline constexpr std::string_view kConfigGroup = "initialisms";

}  // namespace initialisms

}  // namespace lexoran_core::linting
