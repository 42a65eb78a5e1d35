// Spacing and quotation marks: space runs inside and at the end of a sentence, French spaces, a
// space one character out of place, quotation marks glued to words, unpaired quotation marks.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/spacing.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::remove;
using testing::replace;
using testing::RuleCase;

// The one word list for all tests in this file, built on first use. `TransposedSpace` depends on
// its gaps as much as on its entries: "the", "their" and "house" must be known, and "thei",
// "rhouse", "th" and "ehouse" must stay unknown.
const Lexicon& spacing_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"hello", testing::noun()},
        {"world", testing::noun()},
        {"the", testing::determiner()},
        {"their", testing::determiner({.is_possessive = true})},
        {"house", testing::noun()},
        {"said", testing::verb()},
    });
    return lexicon;
}

// Shared by a case in the table and by the direct check of the two lints below, so both expect the
// same wording.
constexpr const char* kEnd = "Unnecessary space at the end of the sentence.";

TEST(Spaces, RunsInsideAndBeforeTheEnd) {
    linting::Spaces rule;
    const RuleCase cases[] = {
        {"Hello⟦  ⟧world.", {lint(replace(" "))}},
        {"Hello world⟦ ⟧.", {lint(remove()).message(kEnd).priority(63)}},
        {"Hello world.", {}},
        {"It costs 5 .", {}},
        {"Hello⟦\t⟧world.", {lint(replace(" "))}},
        {"Hello\n⟦  ⟧world.", {lint(replace(" "))}},
        // The run that opens a sentence is left to NoFrenchSpaces.
        {"Hello.  World.", {}},
    };
    // These values apply wherever a case sets none. The space before the final period replaces the
    // message and the priority, 63 for 15, but keeps the kind. The single tab keeps the shared
    // message, so it is counted as 2 spaces.
    testing::expect_lints(rule, spacing_lexicon(), cases,
                          {"There are 2 spaces where there should be only one.", LintKind::Formatting, 15});

    // Two spaces before the period draw both lints on them, the count first.
    auto both = testing::lints_of(rule, spacing_lexicon(), "Hello world  .");
    // Asserted, not merely expected, because the lines below index both entries and would read
    // past the end if one were missing.
    ASSERT_EQ(both.size(), 2u);
    // Spans here count characters, not tokens: "Hello world" fills 0 to 10, and the two spaces are
    // 11 and 12.
    EXPECT_EQ(both[0].span, Span(11, 13));
    EXPECT_EQ(both[0].priority, 15);
    EXPECT_EQ(both[1].span, Span(11, 13));
    EXPECT_EQ(both[1].message, kEnd);

    // A call of its own, because the message contains the length of the run and the shared one
    // above says 2.
    const RuleCase three[] = {{"Hello⟦   ⟧world.", {lint(replace(" "))}}};
    testing::expect_lints(rule, spacing_lexicon(), three,
                          {"There are 3 spaces where there should be only one.", LintKind::Formatting, 15});
}

// The counterpart to the silent "Hello.  World." case of `Spaces`: a double space that opens a
// sentence is reported here and not there. A single space or a single tab in that place is
// accepted.
TEST(NoFrenchSpaces, TwoCharactersOpeningASentence) {
    linting::NoFrenchSpaces rule;
    const RuleCase cases[] = {
        {"Hello.⟦  ⟧World.", {lint(replace(" "))}},
        {"⟦  ⟧Hello.", {lint(replace(" "))}},
        {"Hello. World.", {}},
        {" Hello.", {}},
        {"\tHello.", {}},
    };
    testing::expect_lints(rule, spacing_lexicon(), cases,
                          {"French spaces are generally not recommended.", LintKind::Formatting, 15});
}

TEST(TransposedSpace, BothWordsUnknownAndBothHalvesKnown) {
    // The rule needs the dictionary itself to look up the words before and after the space is
    // moved. For "thei rhouse" neither word is known; moving the "r" across gives "their" and
    // "house", both known, so it is reported. "the rhouse" is silent because "the" is a word
    // already, and "zorp blick" because no shift yields two known words.
    TableRule rule(linting::spacing::kTransposedSpace, {.dictionary = spacing_lexicon().dictionary()});
    const RuleCase cases[] = {
        {"⟦thei rhouse⟧", {lint(replace("their house")).message("Is the space between `thei` and `rhouse` one character out of place?")}},
        {"⟦Thei rhouse⟧", {lint(replace("Their house")).message("Is the space between `Thei` and `rhouse` one character out of place?")}},
        {"⟦thei   rhouse⟧", {lint(replace("their house")).message("Is the space between `thei` and `rhouse` one character out of place?")}},
        // One character too early.
        {"⟦th ehouse⟧", {lint(replace("the house")).message("Is the space between `th` and `ehouse` one character out of place?")}},
        {"the rhouse", {}},
        {"zorp blick", {}},
    };
    // Every flagged case sets its own message, since the text quotes the two words as they were
    // typed.
    testing::expect_lints(rule, spacing_lexicon(), cases, {"", LintKind::Typo, 127});
}

// The span runs from the word before the mark to the word after it, and `lint()` without a
// replacement expects a report with no suggestion. In the last case a second match would start at
// "hello", which the first has already used.
TEST(QuoteSpacing, AMarkTouchingWordsOnBothSides) {
    linting::QuoteSpacing rule;
    const RuleCase cases[] = {
        {"He ⟦said“hello⟧” loudly.", {lint()}},
        {"He said “hello” loudly.", {}},
        {"He said, “hello.”", {}},
        // Word, mark, word, mark, word: the matches overlap and the first is kept.
        {"a ⟦said\"hello⟧\"world b", {lint()}},
    };
    testing::expect_lints(rule, spacing_lexicon(), cases,
                          {"A quote must be preceded or succeeded by a space.", LintKind::Formatting, 31});
}

// A lone mark is reported by itself, one character wide. Straight and curly pairs are both
// accepted, and an empty text must pass through without a lint.
TEST(UnclosedQuotes, MarksWithoutAPartner) {
    linting::UnclosedQuotes rule;
    const RuleCase cases[] = {
        {"He said ⟦\"⟧hello.", {lint()}},
        {"He said \"hello\".", {}},
        {"He said “hello”.", {}},
        {"", {}},
    };
    testing::expect_lints(rule, spacing_lexicon(), cases,
                          {"This quote has no termination.", LintKind::Formatting, 255});
}

}  // namespace
}  // namespace lexoran_core
