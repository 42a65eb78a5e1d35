// Spacing, hyphens and dashes in compounds and ranges: each rule's cases, with the texts it
// must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/compounds_ranges.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// The view points into a static vector, so it can be kept after the call. None of these tables
// names a lexicon or rule arguments, so the defaults of the table type apply.
std::span<const RuleTable> compounds_ranges_tables() {
    // Several rules mark only the part that changes, which leaves the casing around it alone: the
    // space in "RIGHT HAND", the dash in "12-14", the word "LIMIT" after "OFF". The clean cases
    // show what context rules out a lint. "right hand." has no noun after it, "like wise men" and
    // "off limit switches" do, and "no body" before "found" or "being" can mean a corpse. A dash
    // between numbers is skipped when more hyphens adjoin, as in "1-2-3" or a date, or when spaces
    // surround it.
    static const std::vector<RuleTable> tables = {
        {kLeftRightHand,
         {"Use a hyphen in `left-hand` or `right-hand` when modifying a noun.", LintKind::Miscellaneous, 31},
         {
             {"Look at the left⟦ ⟧hand side.", {lint(replace("-"))}},
             {"The RIGHT⟦ ⟧HAND corner.", {lint(replace("-"))}},
             {"He writes with his right hand.", {}},
             {"Take the left-hand side.", {}},
         }},
        {kLikewise,
         {"Did you mean the closed compound `likewise`?", LintKind::WordChoice, 127},
         {
             {"⟦Like wise⟧, I agree.", {lint(replace("Likewise"))}},
             {"She did ⟦like wise⟧.", {lint(replace("likewise"))}},
             {"They seemed like wise men.", {}},
         }},
        {kNobody,
         {"Did you mean the closed compound `nobody`?", LintKind::WordChoice, 127},
         {
             {"⟦No body⟧ came.", {lint(replace("Nobody"))}},
             {"⟦NO BODY⟧ knows.", {lint(replace("NOBODY"))}},
             {"No body was found.", {}},
             {"no body is perfect", {}},
             {"There was no body being carried.", {}},
             {"There was no body found at the scene.", {}},
             {"They left with no body left behind.", {}},
         }},
        {kNumericRangeEnDash,
         {"Use an en dash (–) in ranges of numbers. Ignore this if it is math.", LintKind::Formatting, 63},
         {
             {"Read pages 12⟦-⟧14.", {lint(replace("–"))}},
             {"Read pages 12⟦—⟧14.", {lint(replace("–"))}},
             {"Call 1-2-3 now.", {}},
             {"It was 2024-05-06.", {}},
             {"See CVE-2024-1234 first.", {}},
             {"From 12 - 14 only.", {}},
             {"Pages 12–14.", {}},
         }},
        {kOffLimits,
         {"This idiom always uses the plural form.", LintKind::Usage, 127},
         {
             {"The room is off-⟦limit⟧.", {lint(replace("limits"))}},
             {"OFF ⟦LIMIT⟧ to all.", {lint(replace("LIMITS"))}},
             {"Turn off limit switches first.", {}},
             {"He backed off limit orders.", {}},
             {"The room is off-limits.", {}},
         }},
    };
    return tables;
}

namespace {

TEST(CompoundsRanges, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : compounds_ranges_tables()) expect_table(table);
}

// The range test reads the tokens around the match; at the ends of a chunk there are none.
TEST(CompoundsRanges, RangeAtTheEdgesOfAChunk) {
    // "12-14" fills the whole chunk, so there is no token on either side to look at. The 40-digit
    // number is too large for a 64-bit integer and also greater than the 2 after the dash, so the
    // rule may rely neither on the value fitting nor on the numbers rising. The emoji take several
    // code units in UTF-8 and UTF-16, so a span counted in the wrong unit would miss the dash.
    linting::kit::TableRule rule(kNumericRangeEnDash);
    const RuleCase cases[] = {
        {"12⟦-⟧14", {lint(replace("–"))}},
        {"from 3⟦-⟧4, then 5⟦-⟧6", {lint(replace("–")), lint(replace("–"))}},
        {"1234567890123456789012345678901234567890⟦-⟧2", {lint(replace("–"))}},
        {"🙂 12⟦-⟧14 🙂", {lint(replace("–"))}},
    };
    expect_lints(rule, Lexicon::real(), cases,
                 {"Use an en dash (–) in ranges of numbers. Ignore this if it is math.", LintKind::Formatting, 63});
}

}  // namespace
}  // namespace lexoran_core::testing
