// Numbers written with digits: ordinal suffixes, small numbers spelled out, decades with an
// apostrophe, and "most number of".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/numbers.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace numbers_rows = linting::numbers;

// The last two digits come first: 11, 12 and 113 take "th" even though they end in 1, 2 and 3,
// while 21 takes "st". Only the suffix is flagged, and the correction is lower case even for
// "2ST". A fraction such as "1.5th" is left alone.
TEST(CorrectNumberSuffix, SuffixFollowsTheValue) {
    TableRule rule(numbers_rows::kCorrectNumberSuffix);
    const RuleCase cases[] = {
        {"She came 2⟦st⟧.", {lint(replace("nd"))}},
        {"The 11⟦st⟧, 12⟦nd⟧ and 113⟦rd⟧.", {lint(replace("th")), lint(replace("th")), lint(replace("th"))}},
        {"The 21⟦th⟧ and the 2⟦ST⟧.", {lint(replace("st")), lint(replace("nd"))}},
        {"The 3rd, the 111th, the 1.5th and the 0th.", {}},
        // Values beyond 64 bits saturate instead of overflowing the conversion.
        {"The 18446744073709551616⟦st⟧ and the 1" + std::string(300, '0') + "th.", {lint(replace("th"))}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"This number needs a different suffix to sound right.", LintKind::Miscellaneous, 127});
}

// Tests the rule first and then the spelling function behind it.
TEST(SpelledNumbers, SmallWholeNumbers) {
    TableRule rule(numbers_rows::kSpelledNumbers);
    // The value decides, not the way it is written: "3.0" is whole and below ten, so it becomes
    // "three". "2.5" is not whole, 10 is past the limit, and "4th" carries a suffix.
    const RuleCase cases[] = {
        {"I have ⟦5⟧ cats, ⟦0⟧ dogs and ⟦3.0⟧ birds.", {lint(replace("five")), lint(replace("zero")), lint(replace("three"))}},
        {"I have 2.5 cats, 10 dogs and a 4th bird.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"Try to spell out numbers less than ten.", LintKind::Readability, 63});

    // Tens and units are joined by a hyphen and hundreds by a space, without "and": 342 is "three
    // hundred forty-two". 105 and 110 check that an empty tens or units place adds no word.
    const std::pair<std::uint64_t, const char*> words[] = {
        {0, "zero"},   {7, "seven"}, {13, "thirteen"}, {21, "twenty-one"}, {40, "forty"}, {100, "one hundred"},
        {105, "one hundred five"}, {110, "one hundred ten"}, {300, "three hundred"},
        {342, "three hundred forty-two"}, {999, "nine hundred ninety-nine"},
    };
    for (const auto& [n, text] : words) EXPECT_EQ(numbers_rows::spell_out_number(n), text) << n;
    // 999 is the largest number spelled out. 1000 gives nullopt, so callers have to handle a
    // missing result.
    EXPECT_EQ(numbers_rows::spell_out_number(1000), std::nullopt);
    EXPECT_EQ(numbers_rows::spell_out_number(UINT64_MAX), std::nullopt);
}

using testing::preposition;

// Built once for the two decade tests. The split between the plain determiner "the" and the
// possessives "her" and "my" matters most: after a possessive, two digits mean an age and not a
// decade.
const Lexicon& decades_fixture() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"in", preposition()},
        {"from", preposition()},
        {"the", testing::determiner()},
        {"her", testing::determiner({.is_possessive = true})},
        {"my", testing::determiner({.is_possessive = true})},
    });
    return lexicon;
}

// The surrounding words decide whether the form is a plural or a possessive. "in the 1980's" and
// "mid-1980's" are flagged, while "The 1980's were fun" and "pre-1980's music" are not. 1985 fails
// because a decade must end in 0, and 180 because it has three digits.
TEST(PluralDecades, FourDigits) {
    TableRule rule(numbers_rows::kPluralDecades);
    const RuleCase cases[] = {
        {"We met in the ⟦1980's⟧.", {lint(replace("1980s"))}},
        {"It was mid-⟦1980's⟧ and the late ⟦1990's⟧.", {lint(replace("1980s")), lint(replace("1990s"))}},
        {"It is ⟦1980's⟧ style.", {lint(replace("1980s"))}},
        {"It is pre-1980's music.", {}},
        {"The 1980's were fun.", {}},
        // Not a decade: the last digit, and three digits.
        {"It was in the 1985's and in the 180's.", {}},
    };
    testing::expect_lints(rule, decades_fixture(), cases,
                          {"Plural decades do not use an apostrophe before the `s`", LintKind::Usage, 127});
}

// Two digits have two possible corrections. A decade moves the apostrophe to the front, "'80s",
// and an age after a possessive drops it, "30s", also with "mid" in between.
TEST(PluralDecades, TwoDigits) {
    TableRule rule(numbers_rows::kPluralDecades);
    // lint() without a replacement expects the span to be flagged with no suggestion, as in "The
    // 80's were fun". The case of the "s" is kept, so "80'S" becomes "'80S". "Windows 10's" and
    // "c++20's" end in 0 too but are ordinary possessives.
    const RuleCase cases[] = {
        {"We met in the ⟦80's⟧.", {lint(replace("'80s"))}},
        {"She is in her ⟦30's⟧.", {lint(replace("30s"))}},
        {"She is in my mid ⟦30's⟧.", {lint(replace("30s"))}},
        {"It was the late ⟦90's⟧.", {lint(replace("'90s"))}},
        {"It was the mid-⟦90's⟧.", {lint(replace("'90s"))}},
        {"It was ⟦80'S⟧ style.", {lint(replace("'80S"))}},
        {"⟦80's⟧-style hair.", {lint(replace("'80s"))}},
        {"The ⟦80's⟧ were fun.", {lint()}},
        {"Windows 10's menu and c++20's modules.", {}},
        {"the 85's", {}},
    };
    testing::expect_lints(rule, decades_fixture(), cases,
                          {"To refer to a decade the apostrophe must be before the decade. To refer to an age range, "
                           "use no apostrophe.",
                           LintKind::Usage, 127});
}

// The whole phrase is flagged and several replacements are expected, in this order and with the
// capitals of the original. The message quotes the noun as typed, so it names `AMOUNT` in the
// upper-case row. The plural "numbers" and a phrase with no "of" after it stay quiet.
TEST(MostNumber, HighestLargestMaximum) {
    TableRule rule(numbers_rows::kMostNumber);
    const RuleCase cases[] = {
        {"She got the ⟦most number⟧ of votes.",
         {lint(replace("highest number"), replace("largest number"), replace("maximum number"))
              .message("`Most` is not standard before `number`.")}},
        {"⟦Most amount⟧ of rain.",
         {lint(replace("Largest amount"), replace("Greatest amount"), replace("Maximum amount"))
              .message("`Most` is not standard before `amount`.")}},
        {"THE ⟦MOST AMOUNT⟧ OF RAIN.",
         {lint(replace("HIGHEST AMOUNT"), replace("LARGEST AMOUNT"), replace("MAXIMUM AMOUNT"))
              .message("`Most` is not standard before `AMOUNT`.")}},
        {"The most numbers of votes, the most number.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"", LintKind::Miscellaneous, 31});
}

// Sets the flagged "in the 1980's" beside two forms that must pass with full metadata: the
// possessive "pre-1980's films" and the correct plural "1980s".
TEST(Numbers, OnTheRealLexicon) {
    TableRule rule(numbers_rows::kPluralDecades);
    const RuleCase cases[] = {
        {"Music was different in the ⟦1980's⟧.", {lint(replace("1980s"))}},
        {"Music from pre-1980's films was different in the 1980s.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"Plural decades do not use an apostrophe before the `s`", LintKind::Usage, 127});
}

}  // namespace
}  // namespace lexoran_core
