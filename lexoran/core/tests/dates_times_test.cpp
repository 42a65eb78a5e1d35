// Dates, durations and times: lower-case months, time shorthands, "in this day and age",
// "since" with a duration, "few days ago", "in ... from now", "4 day week", "of all times" and
// "most of the times".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/dates_times.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace dates_times_rows = linting::dates_times;

// The fix replaces the month name alone. The preposition and the number that show it is a date
// stay outside the marked span, so the text around the name is kept.
TEST(Months, LowerCaseMonthNames) {
    TableRule rule(dates_times_rows::kMonths);
    // All four flagged rows have a preposition before the month, and two of them also have a
    // number behind it, 2024 and 5. The clean row packs several near misses into one text, so a
    // single unwanted lint on it fails the row.
    const RuleCase cases[] = {
        {"We met in ⟦may⟧ 2024.", {lint(replace("May"))}},
        {"Done by ⟦august⟧.", {lint(replace("August"))}},
        {"On ⟦march⟧ 5 it rained.", {lint(replace("March"))}},
        {"It opens in ⟦june⟧.", {lint(replace("June"))}},
        // "may" alone is the verb; a number out of range is no date; capitals are right.
        {"I may go. It may 45 times. June came, MAY 5 too.", {}},
    };
    // The rows set no message or kind of their own, so the ones given here stand for each flagged
    // row. Other tests override them row by row with message() or kind().
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"Months should be written with a capital letter.", LintKind::Miscellaneous, 126});
}

TEST(ExpandTimeShorthands, FullWordsByQuantity) {
    TableRule rule(dates_times_rows::kExpandTimeShorthands);
    // Builds the message from the bare word. The text put in can differ from it: for "5hr" the
    // replacement is " hours" with a leading blank, while the message still quotes `hours`.
    const auto mean = [](std::string_view word) { return "Did you mean `" + std::string(word) + "`?"; };
    // The quantity picks the number of the full word: 3 gives "hours", while 1 gives "hour" and
    // the article "a" gives "second". In "5hr" the digit touches the unit, so the replacement
    // brings its own blank and the text becomes "5 hours". The last row shows that the capitalised
    // forms "Hrs" and "HRS" are left alone.
    const RuleCase cases[] = {
        {"It takes 3 ⟦hrs⟧.", {lint(replace("hours")).message(mean("hours"))}},
        {"It takes 1 ⟦hrs⟧.", {lint(replace("hour")).message(mean("hour"))}},
        {"It takes 5⟦hr⟧.", {lint(replace(" hours")).message(mean("hours"))}},
        {"A 10-⟦min⟧ walk.", {lint(replace("minutes")).message(mean("minutes"))}},
        {"Wait a ⟦sec⟧.", {lint(replace("second")).message(mean("second"))}},
        // "many" and its kind are plural whatever their determiner data says.
        {"It took many ⟦hrs⟧ and several ⟦secs⟧.",
         {lint(replace("hours")).message(mean("hours")), lint(replace("seconds")).message(mean("seconds"))}},
        {"It takes 3 Hrs or 3 HRS.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"", LintKind::WordChoice, 31});
}

using testing::preposition;

TEST(DayAndAge, TheIdiomAndItsVariants) {
    TableRule rule(dates_times_rows::kDayAndAge);
    // A small fixture that states the word class of the four prepositions used below, so the
    // outcome does not hang on what the real dictionary says about them.
    const Lexicon lexicon = Lexicon::fixture({{"at", preposition()}, {"in", preposition()}, {"for", preposition()},
                                              {"since", preposition()}});
    // With a wrong preposition before a correct phrase, just the preposition is replaced. When the
    // phrase itself is wrong after "in", the span takes in that "in" as well, because the
    // replacement starts with its own and would otherwise double it. The last row accepts "for"
    // next to "in".
    const RuleCase cases[] = {
        {"Who writes ⟦at⟧ this day and age?", {lint(replace("in"))}},
        {"Who writes ⟦in these days and ages⟧?", {lint(replace("in this day and age"))}},
        // After "since" only the phrase itself is replaced.
        {"Who writes since ⟦this day of age⟧?", {lint(replace("in this day and age"))}},
        {"⟦This day and age⟧ is odd.", {lint(replace("In this day and age"))}},
        {"Who writes in this day and age, or for this day and age?", {}},
    };
    testing::expect_lints(rule, lexicon, cases, {"The correct idiom is `in this day and age`.", LintKind::Usage, 127});
}

TEST(SinceDuration, ForOrAgo) {
    TableRule rule(dates_times_rows::kSinceDuration);
    // The span covers the whole phrase because one suggestion changes its first word and the other
    // adds a word at its end. Capitals carry over, even to the added word: "SINCE 5 YEARS" gives
    // "FOR 5 YEARS" or "SINCE 5 YEARS AGO". In the clean row "ago" is already there, "2 years old"
    // is an age, and "May" is a point in time.
    const RuleCase cases[] = {
        {"I live here ⟦since three days⟧.", {lint(replace("for three days"), replace("since three days ago"))}},
        {"⟦Since a couple of years⟧ I wait.",
         {lint(replace("For a couple of years"), replace("Since a couple of years ago"))}},
        {"⟦SINCE 5 YEARS⟧ NOW.", {lint(replace("FOR 5 YEARS"), replace("SINCE 5 YEARS AGO"))}},
        {"I live here since three days ago, since 2 years old, since May.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"For a duration, use 'for' instead of 'since'. Or for a point in time, add 'ago' at the end.",
                           LintKind::Miscellaneous, 50});
}

TEST(DatesTimes, FewAgoInFromNowAndHyphens) {
    TableRule few(dates_times_rows::kFewUnitsOfTimeAgo);
    // The article is added by replacing "few" itself, so it can follow the case of that word:
    // "FEW" becomes "A FEW".
    const RuleCase few_cases[] = {
        {"I went there ⟦few⟧ days ago.", {lint(replace("a few"))}},
        {"I WENT THERE ⟦FEW⟧ WEEKS AGO.", {lint(replace("A FEW"))}},
        // After a comma the chunk starts at "few": nothing stands before it.
        {"I went there, few weeks ago.", {}},
        {"I went there a few days ago.", {}},
    };
    testing::expect_lints(few, Lexicon::real(), few_cases,
                          {"In this construction you need to use `a few` instead of just `few`.",
                           LintKind::Miscellaneous, 127});

    TableRule from_now(dates_times_rows::kInTimeFromNow);
    // Each suggestion drops one half of the doubled wording, first "in", then "from now". A
    // qualifier such as "about" belongs to the duration and stays in both.
    const RuleCase from_now_cases[] = {
        {"We go ⟦in two days from now⟧.", {lint(replace("two days from now"), replace("in two days"))}},
        {"We go ⟦in about 3 weeks from now⟧.", {lint(replace("about 3 weeks from now"), replace("in about 3 weeks"))}},
        {"We go in two days, or two days from now.", {}},
    };
    testing::expect_lints(from_now, Lexicon::real(), from_now_cases,
                          {"Avoid redundancy by using either `in [period of time]` or `[period of time] from now`, "
                           "but not both together.",
                           LintKind::Redundancy, 127});

    TableRule day(dates_times_rows::kHyphenateNumberDay);
    // The marked span is the blank between number and unit, so putting "-" in its place gives
    // "4-day" and touches neither word. "It took 4 day." has no noun after the unit, hence no
    // compound to hyphenate.
    const RuleCase day_cases[] = {
        {"We have a 4⟦ ⟧day work week.",
         {lint(replace("-")).message("Use a hyphen in `4-day` when forming an adjectival compound.")}},
        {"It took 4 day.", {}},
    };
    testing::expect_lints(day, Lexicon::real(), day_cases, {"", LintKind::Miscellaneous, 31});
}

TEST(DatesTimes, SingularTime) {
    TableRule best(dates_times_rows::kBestOfAllTime);
    // Just the last word is marked, and the singular takes its case, so "TIMES" turns into "TIME".
    const RuleCase best_cases[] = {
        {"The best movie of all ⟦times⟧.", {lint(replace("time"))}},
        {"My favourite rock band of all ⟦TIMES⟧.", {lint(replace("TIME"))}},
        {"The best movie of all time.", {}},
    };
    testing::expect_lints(best, Lexicon::real(), best_cases,
                          {"This expression uses singular `time`", LintKind::WordChoice, 127});

    TableRule most(dates_times_rows::kMostOfTheTimes);
    // The rule takes "a lot of the" as well as "most of the". "Times" keeps its capital as "Time".
    const RuleCase most_cases[] = {
        {"I sleep most of the ⟦times⟧.", {lint(replace("time"))}},
        {"It rains a lot of the ⟦Times⟧.", {lint(replace("Time"))}},
        {"I sleep most of the time.", {}},
    };
    testing::expect_lints(most, Lexicon::real(), most_cases,
                          {"Singular `time` is usually the correct form in this context.", LintKind::Usage, 32});
}

}  // namespace
}  // namespace lexoran_core
