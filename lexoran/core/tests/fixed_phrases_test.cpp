// Prepositions and articles in fixed phrases: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/fixed_phrases.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// Pairs each fixed-phrase rule with its expected report and sample sentences, then runs the pairs
// through one test. A table holds the rule, its usual message, kind and number, and a list of
// texts. The brackets ⟦ ⟧ in a text mark the stretch the lint must cover, and the list beside it
// gives the expected lints; an empty list means the rule must stay silent. The function builds the
// tables on its first call and hands out a view of them, which the test walks in order.
std::span<const RuleTable> fixed_phrases_tables() {
    // Edits are relative to the marked stretch, so spaces matter. In "⟦It's⟧ little known fact."
    // the insertion is " a" with a leading space, giving "It's a little known fact."; in "its⟦ a⟧
    // little-known" the mark takes in the space before `a`, so removal leaves a single space. A
    // case that expects other wording than its table's message sets it with `.message`. The
    // `kOnFloor` table has an empty message, so each of its flagged cases brings its own, quoting
    // the preposition as typed, `AT` included.
    static const std::vector<RuleTable> tables = {
        {kJealousOf,
         {"Use `of` after `jealous`.", LintKind::Usage, 127},
         {
             {"I was jealous ⟦from⟧ my sister.", {lint(replace("of"))}},
             {"I was jealous ⟦from⟧ Zorblax.", {lint(replace("of"))}},
             {"I was jealous from 2019 on.", {}},
             {"I was jealous of my sister.", {}},
         }},
        {kJumpTheGun,
         {"The correct idiom is `jump the gun`", LintKind::Usage, 127},
         {
             {"They JUMPED ⟦A GUN⟧.", {lint(replace("THE GUN"))}},
             {"She jumps ⟦the guns⟧ again.", {lint(replace("the gun"))}},
             {"Do not jump ⟦an gun⟧.", {lint(replace("the gun"))}},
             {"Do not jump the gun.", {}},
         }},
        {kLittleKnown,
         {"Insert the indefinite article `a`.", LintKind::Usage, 127},
         {
             {"⟦It's⟧ little known fact.", {lint(insert_after(" a"))}},
             {"It is true: ⟦its⟧ little-known fact.", {lint(insert_after(" a"))}},
             {"its⟦ a⟧ little-known that he left.",
              {lint(remove()).message("Remove the indefinite article `a`.")}},
             {"It's a little known fact.", {}},
             {"It's little known that he left.", {}},
         }},
        {kLongTimeAgo,
         {"The correct phrase is `a long time ago`.", LintKind::Usage, 127},
         {
             {"⟦Long time ago⟧, we met.", {lint(replace("A long time ago"))}},
             {"I met her ⟦long time ago⟧.", {lint(replace("a long time ago"))}},
             // "so a long time ago" would be no better.
             {"It was so long time ago.", {}},
             {"It was a long time ago.", {}},
             {"A long time ago, we met.", {}},
         }},
        {kMeansALotTo,
         {"In this phrase the correct spelling is `a lot` and the correct preposition is `to`.", LintKind::Usage, 127},
         {
             {"It means ⟦alot for⟧ me.", {lint(replace("a lot to"))}},
             {"It meant a lot ⟦for⟧ me.",
              {lint(replace("to")).message("The correct preposition in this phrase is `to`.")}},
             {"It means a lot to me.", {}},
         }},
        {kNailInCoffin,
         {"This idiom uses the preposition `in` rather than `on`", LintKind::Usage, 127},
         {
             {"It was the last nail ⟦on⟧ the coffin.", {lint(replace("in"))}},
             {"The final nails ⟦On⟧ this coffin.", {lint(replace("In"))}},
             {"It was the last nail in the coffin.", {}},
         }},
        {kNoMatchFor,
         {"If you mean the idiom, it's `no match for`.", LintKind::WordChoice, 55},
         {
             {"He is ⟦no match to⟧ her.", {lint(replace("no match for"))}},
             {"You're ⟦no match against⟧ them.", {lint(replace("no match for"))}},
             {"She is no match for him.", {}},
             {"It fails when there is no match in the file.", {}},
         }},
        {kOnFloor,
         {"", LintKind::WordChoice, 63},
         {
             {"I live ⟦in⟧ the third floor.",
              {lint(replace("on")).message("Corrects `in` to `on` when talking about position inside a building")}},
             {"We met ⟦AT⟧ the 5th floor.",
              {lint(replace("ON")).message("Corrects `AT` to `on` when talking about position inside a building")}},
             {"He waits ⟦at⟧ the ground floor.",
              {lint(replace("on")).message("Corrects `at` to `on` when talking about position inside a building")}},
             {"He looked up at the top floor.", {}},
             {"The lift stopped at the second floor.", {}},
             {"She stared at the wet floor.", {}},
             {"I live on the third floor.", {}},
         }},
    };
    // The returned span owns nothing, so the vector must be static: with a local one the caller
    // would read destroyed tables.
    return tables;
}

namespace {

// All tables share this one test, so a gtest filter can select the family but not a single rule.
TEST(FixedPhrases, EachRuleFlagsItsCasesAndNothingElse) {
    // Takes each table by reference, which avoids copying its strings and case lists. A table
    // added to the vector is run with no further registration.
    for (const RuleTable& table : fixed_phrases_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
