// A rule that finds any of a few open or hyphenated spellings of a word and offers its correct
// forms, each taking the letter case of the text; every match is a finding. The closed
// compounds are built from it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "linting/expr_linter.h"
#include "text/expr/longest_match_of.h"

namespace lexoran_core::linting {

class MapPhraseLinter final : public ExprLinter {
public:
    // `variants` are rule-language expressions ("any body", "worth-while"), the longest match
    // winning; `correct` is the closed word. A match followed by a hyphen ("my self-esteem"), or
    // after one whitespace token by a word of `not_before` ("every one of them"), is correct
    // English and is left alone; with `not_before_noun`, so is one followed by a word tagged as a
    // noun ("some body lotion") and not preceded by a determiner; so is one right after the
    // words of `not_after`, in order ("each and every one"). A variant that does not compile
    // stops the program.
    static MapPhraseLinter new_closed_compound(std::span<const std::string_view> variants, std::string_view correct,
                                               std::span<const std::string_view> not_before = {},
                                               bool not_before_noun = false,
                                               std::span<const std::string_view> not_after = {});

    const expr::Expr& expr() const override { return expr_; }
    std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view source) const override;
    std::optional<Lint> match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                   std::optional<MatchContext> context) const override;
    std::string_view description() const override { return description_; }

private:
    MapPhraseLinter() = default;

    std::string description_;
    std::vector<std::u32string> correct_forms_;
    std::span<const std::string_view> not_before_;
    bool not_before_noun_ = false;
    std::span<const std::string_view> not_after_;
    std::string message_;
    expr::LongestMatchOf expr_;
    LintKind kind_ = LintKind::Miscellaneous;
};

}  // namespace lexoran_core::linting
