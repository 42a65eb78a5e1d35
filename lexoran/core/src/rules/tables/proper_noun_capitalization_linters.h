// The proper-noun rule set: each rule knows a list of multi-word proper nouns in their correct
// spelling (data/proper_nouns.json) and flags one written with any word spelled differently,
// whatever the case of its ASCII letters, offering the stored spelling.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "linting/expr_linter.h"
#include "linting/lint_group.h"
#include "linting/rule_examples.h"
#include "text/document.h"
#include "text/expr/expr_map.h"

namespace lexoran_core::linting {

class ProperNounCapitalizationLinter final : public ExprLinter {
public:
    // The phrases in their stored order; the first that matches at a place is the one found.
    ProperNounCapitalizationLinter(std::span<const std::string> canonical, std::string description);

    const expr::Expr& expr() const override { return phrases_; }
    // None when the matched tokens are written exactly as the stored phrase, a leading "The"
    // being as right in lower case ("the Bahamas").
    std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view source) const override;
    // Also none after "a" or "an" when the name's first word is written as stored: the rest is
    // then a common noun ("an American university", "a Google search").
    std::optional<Lint> match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                   std::optional<MatchContext> context) const override;
    std::string_view description() const override { return description_; }

private:
    // Each phrase's expression with the phrase itself as tokens.
    expr::ExprMap<Document> phrases_;
    std::string description_;
};

namespace proper_noun_capitalization_linters {

// A rule's entry, with its own examples and allowed sentences.
struct RuleEntry {
    std::vector<std::string> canonical;
    std::string description;
    std::vector<StoredRuleExample> examples;
    std::vector<std::string> allows;
};

// Every rule name and its entry, read from the embedded table; a defect in it stops the program.
std::vector<std::pair<std::string, RuleEntry>> table();

// Every rule of the table as a chunk rule under its name, each on.
LintGroup lint_group();

// The key of the curated configuration group that lists every rule of the table.
inline constexpr std::string_view kConfigGroup = "proper_nouns";

}  // namespace proper_noun_capitalization_linters

}  // namespace lexoran_core::linting
