// Lints to issues: the kind table, clipping, personal words, suggestions, offsets, messages and
// the merge of findings on one span.
#include "checking/rules.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillmore_engine::rules {
namespace {

using protocol::Issue;

// Builds a finding over the half-open span from start to end, counted in whole characters and not
// in UTF-16 units or bytes. The tests below rely on that difference when text holds an emoji.
// Tests that don't look at the message leave it at "m".
Lint lint(size_t start, size_t end, LintKind kind, std::vector<Suggestion> suggestions = {},
          std::string message = "m") {
    Lint l;
    l.span = lexoran_core::Span(start, end);
    l.lint_kind = kind;
    l.suggestions = std::move(suggestions);
    l.message = std::move(message);
    return l;
}

Suggestion replace(std::u32string s) { return Suggestion::replace_with(std::move(s)); }

// Stands in for the real rules: it returns the same findings whatever text it gets, and counts how
// often it was asked. That lets a test tell "the rules found nothing" from "the rules were never
// run".
class FixedGroup : public RuleGroup {
public:
    explicit FixedGroup(std::vector<Lint> lints) : lints_(std::move(lints)) {}
    std::vector<Lint> lints(const std::u32string&) override {
        ++calls;
        return lints_;
    }
    int calls = 0;

private:
    std::vector<Lint> lints_;
};

TEST(IssuesFromLints, MapsEveryKind) {
    struct Case {
        LintKind kind;
        const char* issue_kind;  // nullptr: dropped
        const char* category;
        const char* severity;
    };
    // A null issue kind marks a finding that must yield no issue at all, so the other two columns
    // of such a row are never read. Capitalization and Typo rows matter beyond this test: the
    // personal word list acts on findings that become "spelling" and leaves "grammar" ones alone.
    const Case cases[] = {
        {LintKind::Agreement, "grammar", "agreement", "error"},
        {LintKind::BoundaryError, "spelling", "spelling", "error"},
        {LintKind::Capitalization, "grammar", "capitalization", "error"},
        {LintKind::Eggcorn, "grammar", "word_choice", "error"},
        {LintKind::Enhancement, "style", "style", "warning"},
        {LintKind::Formatting, nullptr, nullptr, nullptr},
        {LintKind::Grammar, "grammar", "grammar", "error"},
        {LintKind::Malapropism, "grammar", "word_choice", "error"},
        {LintKind::Miscellaneous, "grammar", "other", "error"},
        {LintKind::Nonstandard, "grammar", "word_choice", "error"},
        {LintKind::Punctuation, "grammar", "punctuation", "error"},
        {LintKind::Readability, nullptr, nullptr, nullptr},
        {LintKind::Redundancy, "style", "redundancy", "warning"},
        {LintKind::Regionalism, nullptr, nullptr, nullptr},
        {LintKind::Repetition, "style", "redundancy", "warning"},
        {LintKind::Spelling, "spelling", "spelling", "error"},
        {LintKind::Style, "style", "style", "warning"},
        {LintKind::Typo, "spelling", "spelling", "error"},
        {LintKind::Usage, "grammar", "word_choice", "error"},
        {LintKind::WordChoice, "grammar", "word_choice", "error"},
        {LintKind::WordOrder, "grammar", "word_order", "error"},
    };
    for (const Case& c : cases) {
        // The span 0 to 4 covers the whole of "word", so neither clipping nor the empty personal
        // word set can be what drops a finding here.
        auto issues = issues_from_lints("word", {lint(0, 4, c.kind)}, {});
        if (c.issue_kind == nullptr) {
            EXPECT_TRUE(issues.empty()) << static_cast<int>(c.kind);
            // Leaves before the comparisons below, which would otherwise build strings from null
            // pointers.
            continue;
        }
        // An assertion and not an expectation, because the next lines index the first issue. A
        // failure ends the whole test, so later rows go unchecked.
        ASSERT_EQ(issues.size(), 1u) << static_cast<int>(c.kind);
        EXPECT_EQ(issues[0].kind, c.issue_kind);
        EXPECT_EQ(issues[0].category, c.category);
        EXPECT_EQ(issues[0].severity, c.severity);
        EXPECT_EQ(issues[0].source, "rules");
        EXPECT_EQ(issues[0].original, "word");
    }
}

TEST(IssuesFromLints, CountsUtf16UnitsAndClipsSpans) {
    // "😀 teh": the emoji counts two units before the word.
    auto issues = issues_from_lints("\U0001F600 teh", {lint(2, 5, LintKind::Spelling)}, {});
    ASSERT_EQ(issues.size(), 1u);
    // The finding starts at character 2. The emoji takes two units and the space one, so the start
    // becomes 3, and three plain letters put the end at 6.
    EXPECT_EQ(issues[0].start, 3u);
    EXPECT_EQ(issues[0].end, 6u);
    EXPECT_EQ(issues[0].original, "teh");

    // An astral character inside the span counts two in its end.
    issues = issues_from_lints("a \U0001F600b", {lint(2, 4, LintKind::Grammar)}, {});
    ASSERT_EQ(issues.size(), 1u);
    // The two characters before the emoji take one unit each, so the start stays 2. Inside the
    // span the emoji adds two units and "b" one, which gives 5.
    EXPECT_EQ(issues[0].start, 2u);
    EXPECT_EQ(issues[0].end, 5u);

    // Past the end: cut at the end. Empty or entirely past: dropped.
    issues = issues_from_lints("abc", {lint(1, 99, LintKind::Grammar), lint(2, 2, LintKind::Grammar),
                                       lint(5, 9, LintKind::Grammar)},
                               {});
    // Of the three findings, 1 to 99 is cut to 1 to 3, 2 to 2 is empty, and 5 to 9 starts beyond
    // the three characters of the text.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].original, "bc");
    EXPECT_EQ(issues[0].end, 3u);
}

TEST(IssuesFromLints, DropsSpellingOfPersonalWordsOnly) {
    // The set holds the lower-case form while the text says "QuillMore", so the flagged words must
    // be folded to lower case before the lookup.
    std::set<std::string> words{"quillmore"};
    auto issues = issues_from_lints("QuillMore", {lint(0, 9, LintKind::Spelling)}, words);
    EXPECT_TRUE(issues.empty());
    issues = issues_from_lints("QuillMore", {lint(0, 9, LintKind::Typo)}, words);
    EXPECT_TRUE(issues.empty());
    // A capitalization finding survives even for a listed word: knowing the word excuses its
    // spelling, not the way it is cased.
    issues = issues_from_lints("QuillMore", {lint(0, 9, LintKind::Capitalization)}, words);
    EXPECT_EQ(issues.size(), 1u);
}

TEST(IssuesFromLints, TurnsSuggestionsIntoTexts) {
    std::vector<Suggestion> seven;
    // Makes seven one-letter replacements, "a" to "g". One finding hands on at most five, taken
    // from the front, so "f" and "g" are lost.
    for (char32_t c = U'a'; c < U'a' + 7; ++c) seven.push_back(replace(std::u32string(1, c)));
    auto issues = issues_from_lints("word", {lint(0, 4, LintKind::Spelling, seven)}, {});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].suggestions, (std::vector<std::string>{"a", "b", "c", "d", "e"}));

    // Each suggestion becomes the full text that takes the place of the span. Inserting a comma
    // after "Hello" therefore gives "Hello,", removal gives an empty string, and a replacement is
    // used as it is, converted to UTF-8.
    issues = issues_from_lints(
        "Hello there",
        {lint(0, 5, LintKind::Punctuation,
              {Suggestion::insert_after(U","), Suggestion::remove(), replace(U"H\u00E9llo")})},
        {});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].suggestions, (std::vector<std::string>{"Hello,", "", "H\u00E9llo"}));
}

TEST(IssuesFromLints, StripsMarkupFromMessages) {
    // The asterisks and backquotes go, while the words between them and the final full stop stay.
    auto issues = issues_from_lints("word", {lint(0, 4, LintKind::Grammar, {}, "Use **their** or `there`.")}, {});
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].message, "Use their or there.");
}

TEST(MergeSameSpan, FoldsIntoTheFirstAndSorts) {
    // Lints arrive rule by rule; the rule that sorts first gives kind, category and message.
    auto issues = issues_from_lints("one two",
                                    {lint(4, 7, LintKind::Spelling, {replace(U"too"), replace(U"to")}, "first"),
                                     lint(0, 3, LintKind::Grammar, {replace(U"won"), replace(U"won")}),
                                     lint(4, 7, LintKind::WordChoice, {replace(U"to"), replace(U"tow")}, "second")},
                                    {});
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].original, "one");
    // The finding on "one" offers "won" twice, so repeats are removed within a single finding as
    // well as across merged ones.
    EXPECT_EQ(issues[0].suggestions, (std::vector<std::string>{"won"}));
    EXPECT_EQ(issues[1].kind, "spelling");
    EXPECT_EQ(issues[1].message, "first");
    // Both findings cover 4 to 7. The second adds "tow" but not "to", which the first already
    // offers, and the first one's order is kept.
    EXPECT_EQ(issues[1].suggestions, (std::vector<std::string>{"too", "to", "tow"}));
}

// The limit of five holds for each finding before the merge. Folding a second issue into the first
// adds its new suggestions without cutting the list again.
TEST(MergeSameSpan, CanExceedFiveSuggestionsWhenFolding) {
    Issue a{0, 1, "a", {"1", "2", "3", "4", "5"}, "grammar", "grammar", "m", "rules", "error"};
    Issue b{0, 1, "a", {"6", "7", "1"}, "style", "style", "n", "rules", "warning"};
    Issue c{0, 2, "ab", {}, "grammar", "grammar", "m", "rules", "error"};
    // The longer issue is passed first on purpose. All three start at 0, so the end has to decide
    // the order, and the one ending at 2 must come out last.
    auto merged = merge_same_span({c, a, b});
    ASSERT_EQ(merged.size(), 2u);
    // Five suggestions plus "6" and "7" make seven; the second issue's "1" is a repeat and is left
    // out.
    EXPECT_EQ(merged[0].suggestions, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(merged[1].end, 2u);
}

TEST(RuleChecker, ChecksNothingWithoutAGroupOrText) {
    RuleChecker none(nullptr, {});
    EXPECT_TRUE(none.check("teh cat").empty());

    auto group = std::make_unique<FixedGroup>(std::vector<Lint>{lint(0, 3, LintKind::Spelling)});
    // The checker takes ownership of the group, so this plain pointer is taken before the move. It
    // may be used for as long as the checker lives.
    FixedGroup* seen = group.get();
    RuleChecker checker(std::move(group), {});
    EXPECT_TRUE(checker.check("").empty());
    // The last character is an em space, so blank text is recognised by Unicode white space and
    // not by the ASCII blanks alone.
    EXPECT_TRUE(checker.check(" \n\t\u2003").empty());
    EXPECT_EQ(seen->calls, 0);
    EXPECT_EQ(checker.check("teh cat").size(), 1u);

    // A word added after construction takes effect at the next check, and removing it brings the
    // issue back, so no result may be kept across a change of the list.
    checker.add_user_word("teh");
    EXPECT_TRUE(checker.check("teh cat").empty());
    checker.remove_user_word("teh");
    EXPECT_EQ(checker.check("teh cat").size(), 1u);
}

}  // namespace
}  // namespace quillmore_engine::rules
