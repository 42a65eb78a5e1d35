// Garbled idioms and collocations: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/garbled_idioms.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// Checks rules for idioms that are commonly garbled by listing, for each one, sentences it must
// flag and close neighbours it must not. Marked brackets show the exact stretch a lint covers, and
// the expected edits are applied to that stretch. The tables are built once, kept for the life of
// the program and passed as a span to the test below, which checks them one after another. Since
// the function sits outside the unnamed namespace, it has external linkage, and its name must stay
// unique in the test binary.
std::span<const RuleTable> garbled_idioms_tables() {
    // Several edits inside one `lint(...)` are alternative suggestions of a single lint, not
    // several lints: "She ⟦rose⟧ the ranks." expects one lint offering " through" or " from".
    // Replacements follow the capitals of the flagged text, so "⟦Was pale⟧" gives "Paled" and "⟦A⟧
    // FENCE" gives "THE". In "We paid ⟦for ⟧the price." the mark includes the trailing space, so
    // removal leaves "We paid the price." with no double space. The silent texts differ from
    // flagged ones by little, such as "on a fence post", and catch a rule that has been widened
    // too far.
    static const std::vector<RuleTable> tables = {
        {kOnTheFence,
         {"If this is the idiom meaning `undecided`, it should be `on the fence`.", LintKind::Usage, 127},
         {
             {"I am still on ⟦a⟧ fence.", {lint(replace("the"))}},
             {"They're ON ⟦A⟧ FENCE about it", {lint(replace("THE"))}},
             {"She's on ⟦a⟧ fence", {lint(replace("the"))}},
             {"I am on a fence post today.", {}},
             {"The cat is on a fence.", {}},
             {"I am on a, fence.", {}},
         }},
        {kPaleByComparison,
         {"In this idiom, the word `pale` is correctly a verb, not an adjective.", LintKind::Eggcorn, 127},
         {
             {"Her work ⟦is pale⟧ in comparison.", {lint(replace("pales"))}},
             {"They ⟦were pale⟧ by comparison", {lint(replace("paled"))}},
             {"⟦Being pale⟧ in comparison hurts.", {lint(replace("Paling"))}},
             {"⟦Was pale⟧ in comparison.", {lint(replace("Paled"))}},
             {"Her work pales in comparison.", {}},
             {"Her face is pale in the light.", {}},
         }},
        {kPassionateAbout,
         {"Use `about` instead of `of` with `passionate`", LintKind::Usage, 127},
         {
             {"I am passionate ⟦for⟧ music.", {lint(replace("about"))}},
             {"the cause ⟦of⟧ which I am passionate", {lint(replace("about"))}},
             {"the cause ⟦in which I am passionate about⟧",
              {lint(replace("about which I am passionate"), replace("which I am passionate about"))}},
             {"the one ⟦of which I am passionate about⟧",
              {lint(replace("about which I am passionate"), replace("which I am passionate about"))}},
             // The moved words keep their letters as typed.
             {"THE CAUSE ⟦IN WHICH I AM PASSIONATE FOR⟧",
              {lint(replace("ABOUT WHICH I AM PASSIONATE"), replace("WHICH I AM PASSIONATE ABOUT"))}},
             {"all of which I am passionate about", {}},
             {"I am passionate about music.", {}},
             {"She is more passionate than ever.", {}},
             {"He is as passionate as his father.", {}},
         }},
        {kPayForPrice,
         {"You `pay for` things or services, but just `pay prices/fees`, etc with no preposition.", LintKind::Usage,
          127},
         {
             {"We paid ⟦for ⟧the price.", {lint(remove())}},
             {"You pay ⟦for ⟧fees.", {lint(remove())}},
             {"PAYING ⟦FOR ⟧A BILL", {lint(remove())}},
             {"You pay for check-in.", {}},
             {"We paid for the price increase.", {}},
             {"We paid for the tickets.", {}},
         }},
        {kPiqueInterest,
         {"", LintKind::WordChoice, 31},
         {
             {"You've ⟦peaked⟧ my interest.",
              {lint(replace("piqued")).message("Did you mean `piqued` instead of `peaked`?")}},
             {"⟦PEEKING⟧ his interest",
              {lint(replace("PIQUING")).message("Did you mean `piquing` instead of `peeking`?")}},
             {"You've piqued my interest.", {}},
             {"Sales peaked in March.", {}},
         }},
        {kRiseTheRanks,
         {"Use either the modern standard 'rise through the ranks' or the traditional 'rise from the ranks'. "
          "'Rise the ranks' is nonstandard.",
          LintKind::Usage, 127},
         {
             {"She ⟦rose⟧ the ranks.", {lint(insert_after(" through"), insert_after(" from"))}},
             {"She rose through the ranks.", {}},
         }},
        {kRunIntoProblemsOrTrouble,
         {"The idiom is `run into trouble`. Use the singular form.", LintKind::Usage, 127},
         {
             {"We ran into ⟦problem⟧.",
              {lint(replace("problems"), replace("a problem"))
                   .message("The noun `problem` is countable. Use the plural `problems` or add the article `a`.")}},
             {"You will run into ⟦a trouble⟧.",
              {lint(replace("trouble")).message("The noun `trouble` is uncountable. Drop the article `a`.")}},
             {"We ran into ⟦troubles⟧.", {lint(replace("trouble"))}},
             {"We ran into further ⟦troubles⟧.", {lint(replace("trouble"))}},
             {"We ran into trouble.", {}},
             {"We ran into a problem.", {}},
             {"We ran into problem after problem.", {}},
             {"You may run into problem areas.", {}},
         }},
        {kSomewhatSomething,
         {"Consider using `something of a` in more formal writing.", LintKind::Style, 63},
         {
             {"⟦Somewhat⟧ of a surprise.", {lint(replace("Something"))}},
             {"It was ⟦somewhat⟧ of a mess.", {lint(replace("something"))}},
             {"It was somewhat late.", {}},
         }},
    };
    // The vector is const and never grows after this point, so spans from earlier calls stay
    // valid. Later calls skip the construction and return a view of the same tables.
    return tables;
}

namespace {

// Covers both directions at once: a missed lint in a marked text and an unwanted one in a text
// with an empty list belong to the same check.
TEST(GarbledIdioms, EachRuleFlagsItsCasesAndNothingElse) {
    // A fatal gtest assertion inside a helper returns from that helper alone, so it would not by
    // itself stop this loop from reaching the remaining tables.
    for (const RuleTable& table : garbled_idioms_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
