// Superfluous and wrong particles: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/particles.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// Lists, for each particle rule, its default message, kind and priority with sentences to try, and
// runs every table through the shared checker. The ⟦ ⟧ marks enclose the span a lint must cover,
// and an empty list means the sentence must be left alone. Where a particle is dropped, the span
// takes in the space before it, so "We call them⟦ as⟧ friends." becomes "We call them friends."
// with single spaces.
std::span<const RuleTable> particles_tables() {
    // Static because the function returns a span, which owns nothing: the tables must outlive the
    // call. In the rows, a replacement follows the case of the word it replaces ("Against" gives
    // "For", "OF" gives "FOR"), and a row that sets its own message overrides the table's default,
    // as the two "exception" rows do.
    static const std::vector<RuleTable> tables = {
        {kCallThem,
         {"`as` is redundant in this context.", LintKind::Redundancy, 127},
         {
             {"We call them⟦ as⟧ friends.", {lint(remove())}},
             {"They called⟦ as⟧ him.", {lint(remove())}},
             {"I call them as it comes.", {}},
             {"Call me as soon as you can.", {}},
             {"I call them as I see them.", {}},
             {"They called as we left.", {}},
             {"Call them as if they knew.", {}},
             // Nothing follows "as" in the chunk.
             {"We call them as", {}},
         }},
        {kCraveFor,
         {"The verb `crave` should not be followed by `for`.", LintKind::Usage, 127},
         {
             {"She craves⟦ for⟧ sweets.", {lint(remove())}},
             {"I'm craving⟦ for⟧ pizza.", {lint(remove())}},
             {"They were craving⟦ FOR⟧ rest.", {lint(remove())}},
             {"Being craving for pizza is odd.", {}},
             {"She craves sweets.", {}},
         }},
        {kCureFor,
         {"Prefer `cure for` when describing a treatment target.", LintKind::Usage, 31},
         {
             {"A cure ⟦against⟧ boredom.", {lint(replace("for"))}},
             {"Cure ⟦Against⟧ boredom.", {lint(replace("For"))}},
             {"A cure for boredom.", {}},
         }},
        {kExceptOf,
         {"Use `except for` instead of `except of`", LintKind::Usage, 127},
         {
             {"Everyone except of course Tom.", {}},
             {"With the ⟦except⟧ of Tom.",
              {lint(replace("exception"))
                   .message("This usage requires the noun 'exception'. Use 'exception of' instead of 'except of'")}},
             {"A possible ⟦except⟧ of the rule.",
              {lint(replace("exception"))
                   .message("This usage requires the noun 'exception'. Use 'exception of' instead of 'except of'")}},
             {"All except ⟦of⟧ them.", {lint(replace("for"))}},
             {"All EXCEPT ⟦OF⟧ them.", {lint(replace("FOR"))}},
         }},
        {kFallBelow,
         {"The word below is unnecessary here. Consider dropping it or specifying what the subject fell below.",
          LintKind::Usage, 127},
         {
             {"He fell 20 feet⟦ below⟧.", {lint(remove())}},
             {"He fell twenty metres⟦ below⟧ and broke a leg.", {lint(remove())}},
             {"It falls thirty-five meters⟦ below⟧.", {lint(remove())}},
             {"He fell 20 feet below the bridge.", {}},
         }},
    };
    return tables;
}

namespace {

TEST(Particles, EachRuleFlagsItsCasesAndNothingElse) {
    // A rule added to the list above is tested without a change here; one left out of it is not
    // run by this test.
    for (const RuleTable& table : particles_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
