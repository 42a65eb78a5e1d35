// A grammar rule made from a rule text: its expression named "main" finds the problem, and its
// variables give the message, description, replacements, replacement strategy, kind and scope.
// A built rule never changes; it runs as an expression rule of the chunk or the sentence unit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linting/expr_linter.h"
#include "rill/ast.h"
#include "rill/error.h"
#include "text/expr/expr_ptr.h"

namespace lexoran_core::rill {

enum class ReplacementStrategy : std::uint8_t {
    // Each replacement takes the letter case of the matched text.
    MatchCase = 0,
    // Each replacement is used exactly as written.
    Exact = 1,
};
// "MatchCase" or "Exact", compared exactly.
std::optional<ReplacementStrategy> replacement_strategy_from_str(std::string_view text);

enum class RillScope : std::uint8_t { Chunk = 0, Sentence = 1 };
// "Chunk" or "Sentence", compared exactly.
std::optional<RillScope> rill_scope_from_str(std::string_view text);

class RillLinter {
public:
    // Parses the text through the shared cache, compiles its expressions in order (a reference
    // sees only what is declared above it) and reads its variables. The first failure, in the
    // order main, description, message, becomes, strategy, kind, scope, is the result. The test
    // and allows statements are kept in the syntax tree but not run.
    static error::Result<RillLinter> create(std::string_view text);

    // One lint over the matched tokens, with one suggestion per replacement; none for no tokens.
    std::optional<linting::Lint> match_to_lint(Tokens matched, std::u32string_view source) const;

    const expr::Expr& expr() const { return *expr_; }
    const expr::SharedExprPtr& shared_expr() const { return expr_; }
    const std::string& description() const { return description_; }
    const std::string& message() const { return message_; }
    const std::vector<std::u32string>& replacements() const { return replacements_; }
    // The syntax tree the rule was compiled from, with its test and allows statements.
    const std::shared_ptr<const Ast>& ast() const { return ast_; }
    ReplacementStrategy strategy() const { return strategy_; }
    RillScope scope() const { return scope_; }
    linting::LintKind kind() const { return kind_; }

private:
    RillLinter() = default;

    std::string description_;
    std::string message_;
    std::vector<std::u32string> replacements_;
    expr::SharedExprPtr expr_;
    std::shared_ptr<const Ast> ast_;
    ReplacementStrategy strategy_ = ReplacementStrategy::MatchCase;
    RillScope scope_ = RillScope::Chunk;
    linting::LintKind kind_ = linting::LintKind::Miscellaneous;
};

// A rule text's rule presented as an expression rule whose unit is `U`.
template <linting::Unit U>
class UnitRillLinter final : public linting::ExprLinter {
public:
    explicit UnitRillLinter(RillLinter rule) : rule_(std::move(rule)) {}

    linting::Unit unit() const override { return U; }
    const expr::Expr& expr() const override { return rule_.expr(); }
    std::optional<linting::Lint> match_to_lint(Tokens matched, std::u32string_view source) const override {
        return rule_.match_to_lint(matched, source);
    }
    std::optional<linting::Lint> match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                            std::optional<linting::MatchContext>) const override {
        return rule_.match_to_lint(matched, source);
    }
    std::string_view description() const override { return rule_.description(); }

    const RillLinter& rule() const { return rule_; }

private:
    RillLinter rule_;
};

using ChunkRillLinter = UnitRillLinter<linting::Unit::Chunk>;
using SentenceRillLinter = UnitRillLinter<linting::Unit::Sentence>;

// The rule as a sentence rule when its scope is Sentence, otherwise as a chunk rule: the form in
// which the rule set registers it.
std::unique_ptr<linting::ExprLinter> into_expr_linter(RillLinter rule);

}  // namespace lexoran_core::rill
