// A rule that knows a fixed set of wrong phrases and the right phrases that replace them, either
// one right phrase per wrong one or rows of several wrong phrases to several right ones. The
// longest wrong phrase found at a place wins; its suggestions take the letter case of the text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "linting/expr_linter.h"
#include "linting/suggestion.h"
#include "text/expr/longest_match_of.h"

namespace lexoran_core::linting {

class MapPhraseSetLinter final : public ExprLinter {
public:
    using Pair = std::pair<std::string_view, std::string_view>;
    using Entry = std::pair<std::span<const std::string_view>, std::span<const std::string_view>>;

    // The tables are borrowed and must outlive the rule; phrases are written in lower case.
    // Without a kind the rule reports Miscellaneous.
    static MapPhraseSetLinter one_to_one(std::span<const Pair> pairs, std::string message, std::string description,
                                         std::optional<LintKind> kind);
    static MapPhraseSetLinter many_to_many(std::span<const Entry> entries, std::string message,
                                           std::string description, std::optional<LintKind> kind);

    const expr::Expr& expr() const override { return expr_; }
    // A lint over the matched tokens, with a suggestion for every table row whose wrong phrase is
    // the matched text (only its ASCII capitals lowered); none when no row has it, or when the
    // match is glued into a longer name such as a path, an option or an identifier.
    std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view source) const override;
    std::string_view description() const override { return description_; }

private:
    MapPhraseSetLinter(PhraseReplacementTables tables, std::string message, std::string description,
                       std::optional<LintKind> kind);

    PhraseReplacementTables tables_;
    std::string message_;
    std::string description_;
    LintKind kind_;
    expr::LongestMatchOf expr_;
};

}  // namespace lexoran_core::linting
