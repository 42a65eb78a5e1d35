// Rules made from rule texts: the variables they read and the errors in their order, and the
// lints their matches become.
#include <gtest/gtest.h>

#include <string>

#include "expr_support.h"
#include "linting/rill_linter.h"
#include "text/utf8_text.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::Suggestion;
using rill::ReplacementStrategy;
using rill::RillLinter;
using rill::RillScope;

// A complete rule text; each argument replaces (or, when empty, drops) one of its lines.
struct Lines {
    std::string main = "expr main a lot";
    std::string description = "let description \"Finds a lot.\"";
    std::string message = "let message \"Say `much`.\"";
    std::string becomes = "let becomes \"much\"";
    std::string extra;

    // Joins the lines that are not empty, each ended by a newline. An emptied field leaves no
    // blank line behind, so the lines after it move up by one.
    std::string text() const {
        std::string out;
        for (const auto* line : {&main, &description, &message, &becomes, &extra}) {
            if (!line->empty()) out += *line + "\n";
        }
        return out;
    }
};

// Gives "built" for a good text and the described error otherwise, so a table can hold both
// outcomes as strings. The decoded text is passed along because the line and column are worked out
// from it.
std::string error_of(const Lines& lines) {
    auto text = lines.text();
    auto rule = RillLinter::create(text);
    if (rule) return "built";
    return rule.error().describe(decode_utf8_lossy(text));
}

TEST(RillLinter, DefaultsWhenOnlyTheRequiredVariablesAreSet) {
    // The text is a temporary that is gone before the checks below run, so the rule must not
    // depend on the caller's string staying alive.
    auto rule = RillLinter::create(Lines{}.text());
    ASSERT_TRUE(rule) << rule.error().debug();
    EXPECT_EQ(rule->scope(), RillScope::Chunk);
    EXPECT_EQ(rule->kind(), LintKind::Miscellaneous);
    EXPECT_EQ(rule->strategy(), ReplacementStrategy::MatchCase);
    EXPECT_EQ(rule->description(), "Finds a lot.");
    EXPECT_EQ(rule->message(), "Say `much`.");
    EXPECT_EQ(rule->replacements(), (std::vector<std::u32string>{U"much"}));
    EXPECT_EQ(rill::into_expr_linter(*rule)->unit(), linting::Unit::Chunk);
}

TEST(RillLinter, ReadsItsSettings) {
    Lines lines;
    // The last two lines declare a variable and an expression that no setting reads; they must not
    // stop the rule from being built.
    lines.extra = "let kind \"Usage\"\nlet strategy \"Exact\"\nlet scope \"Sentence\"\nlet other [\"x\"]\nexpr unused b";
    lines.becomes = "let becomes [\"much\", \"many\"]";
    auto rule = RillLinter::create(lines.text());
    ASSERT_TRUE(rule) << rule.error().debug();
    EXPECT_EQ(rule->kind(), LintKind::Usage);
    EXPECT_EQ(rule->strategy(), ReplacementStrategy::Exact);
    EXPECT_EQ(rule->scope(), RillScope::Sentence);
    EXPECT_EQ(rule->replacements(), (std::vector<std::u32string>{U"much", U"many"}));
    EXPECT_EQ(rill::into_expr_linter(*rule)->unit(), linting::Unit::Sentence);

    // An empty list counts as a set variable, unlike a missing "becomes" line, so the rule is
    // built and simply has no replacements.
    lines.becomes = "let becomes []";
    ASSERT_TRUE(RillLinter::create(lines.text()));
    EXPECT_TRUE(RillLinter::create(lines.text())->replacements().empty());

    lines.extra = "let message \"Later.\"";
    EXPECT_EQ(RillLinter::create(lines.text())->message(), "Later.");
}

TEST(RillLinter, ErrorsInTheirOrder) {
    struct Row {
        Lines lines;
        const char* error;
    };
    const Row rows[] = {
        {{.main = ""}, "ExpectedVariableUndefined"},
        {{.main = "expr other a"}, "ExpectedVariableUndefined"},
        {{.description = ""}, "ExpectedVariableUndefined"},
        {{.message = ""}, "ExpectedVariableUndefined"},
        {{.becomes = ""}, "ExpectedVariableUndefined"},
        {{.description = "let description [\"a\"]"}, "ExpectedDifferentVariableType at line 2, column 1"},
        {{.message = "let message []"}, "ExpectedDifferentVariableType at line 3, column 1"},
        // main is looked at before description.
        {{.main = "", .description = "let description [\"a\"]"}, "ExpectedVariableUndefined"},
        {{.extra = "let kind \"spelling\""}, "InvalidLintKind at line 5, column 1"},
        {{.extra = "let kind \"WordOrder\""}, "InvalidLintKind at line 5, column 1"},
        {{.extra = "let kind [\"Usage\"]"}, "ExpectedDifferentVariableType at line 5, column 1"},
        {{.extra = "let strategy \"exact\""}, "InvalidReplacementStrategy at line 5, column 1"},
        {{.extra = "let scope \"sentence\""}, "InvalidScope at line 5, column 1"},
        {{.extra = "let scope \"Sentence\"\nlet kind \"Nope\"\nlet strategy \"Nope\""},
         "InvalidReplacementStrategy at line 7, column 1"},
        {{.extra = "let scope \"Nope\"\nlet kind \"Nope\""}, "InvalidLintKind at line 6, column 1"},
        {{.main = "expr main @later", .extra = "expr later a"}, "UnableToResolveExpr(\"later\") at line 1, column 11"},
        {{.main = "expr main (a"}, "UnmatchedBrace at line 1, column 11"},
        {{.extra = "let kind \"Usage\"\nlet kind \"Typo\""}, "built"},
    };
    for (const auto& row : rows) EXPECT_EQ(error_of(row.lines), row.error) << row.lines.text();
}

TEST(RillLinter, ReferencesSeeOnlyWhatIsDeclaredAbove) {
    // "x" is declared twice: "before", compiled between the two, keeps the first; main, compiled
    // after both, gets the second.
    Lines lines;
    lines.main = "expr x first\nexpr before @x\nexpr x second\nexpr main (@x @before)";
    auto rule = RillLinter::create(lines.text());
    ASSERT_TRUE(rule) << rule.error().debug();
    // The span counts tokens: second(0), space(1), first(2). The two texts that follow must fail
    // because each has the wrong word in one of the two places.
    EXPECT_EQ(testing::run_at(rule->expr(), testing::plain("second first"), 0), Span(0, 3));
    EXPECT_EQ(testing::run_at(rule->expr(), testing::plain("first first"), 0), std::nullopt);
    EXPECT_EQ(testing::run_at(rule->expr(), testing::plain("second second"), 0), std::nullopt);
}

// Checks that each suggestion is a plain replacement and collects its text in order. The check is
// not fatal, so a wrong kind is reported and the texts are still compared.
std::vector<std::u32string> replacement_texts(const linting::Lint& lint) {
    std::vector<std::u32string> out;
    for (const auto& s : lint.suggestions) {
        EXPECT_EQ(s.kind(), Suggestion::Kind::ReplaceWith);
        out.push_back(s.chars());
    }
    return out;
}

TEST(RillLinter, MatchesBecomeLints) {
    struct Row {
        const char* strategy;
        const char* text;
        std::vector<std::u32string> suggestions;
    };
    // MatchCase follows the matched text: a leading capital raises only the first letter of the
    // whole replacement ("Very many"), and full capitals raise all of it. Exact leaves the
    // replacement as written even over "A LOT".
    const Row rows[] = {
        {"MatchCase", "a lot", {U"much", U"very many"}},
        {"MatchCase", "A lot", {U"Much", U"Very many"}},
        {"MatchCase", "A LOT", {U"MUCH", U"VERY MANY"}},
        {"Exact", "A LOT", {U"much", U"very many"}},
    };
    for (const auto& row : rows) {
        Lines lines;
        lines.becomes = "let becomes [\"much\", \"very many\"]";
        lines.extra = std::string("let kind \"Style\"\nlet strategy \"") + row.strategy + "\"";
        auto rule = RillLinter::create(lines.text());
        ASSERT_TRUE(rule) << rule.error().debug();
        // The leading "so " keeps token and character positions apart: the match starts at token 2
        // but at character 3. A lint that mixed up the two would fail the span check of 3 to 8.
        auto doc = testing::plain(std::string("so ") + row.text + " more");
        Tokens tokens = doc.tokens();
        // so(0) space(1) a(2) space(3) lot(4): the three matched tokens give one lint over them.
        auto lint = rule->match_to_lint(tokens.subspan(2, 3), doc.source());
        ASSERT_TRUE(lint);
        EXPECT_EQ(lint->span, Span(3, 8));
        EXPECT_EQ(lint->lint_kind, LintKind::Style);
        EXPECT_EQ(lint->message, "Say `much`.");
        // No line of the rule text sets a priority, so the same value is expected for every row.
        EXPECT_EQ(lint->priority, 31);
        EXPECT_EQ(replacement_texts(*lint), row.suggestions) << row.strategy << " " << row.text;
    }
    auto rule = RillLinter::create(Lines{}.text());
    // No matched tokens means no place to report, so no lint comes back even though the source
    // text is not empty.
    EXPECT_FALSE(rule->match_to_lint({}, U"a lot"));
}

TEST(RillLinter, RunsAsAnExpressionRuleOverItsUnit) {
    Lines lines;
    lines.main = "expr main (a lot)";
    auto rule = RillLinter::create(lines.text());
    ASSERT_TRUE(rule);
    auto linter = rill::into_expr_linter(*rule);
    EXPECT_EQ(linter->description(), "Finds a lot.");
    // The last "a, lot" must not match, since the expression wants whitespace right after "a" and
    // finds a comma. The two real matches lie at characters 0 to 5 and 7 to 12, and only the first
    // has a capital to carry over to "Much".
    auto doc = testing::plain("A lot, a lot of a, lot.");
    auto lints = linter->lint(doc);
    ASSERT_EQ(lints.size(), 2u);
    EXPECT_EQ(lints[0].span, Span(0, 5));
    EXPECT_EQ(lints[0].suggestions.front().chars(), U"Much");
    EXPECT_EQ(lints[1].span, Span(7, 12));
}

TEST(RillLinter, BuildingATextAgainSharesItsTreeButNotItsExpressions) {
    auto text = Lines{}.text();
    auto first = RillLinter::create(text);
    auto second = RillLinter::create(text);
    ASSERT_TRUE(first && second);
    // The parsed tree is the same object for both rules, while each rule compiles its own
    // expression from it.
    EXPECT_EQ(first->ast(), second->ast());
    EXPECT_NE(first->shared_expr(), second->shared_expr());
}

}  // namespace
}  // namespace lexoran_core
