// Idioms with a wrong or missing small word: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/idiom_small_words.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// The returned span only points at the vector inside the function, so that vector has to be
// static: with an ordinary local, the caller would walk freed memory. The function sits outside
// the unnamed namespace below, so its name is visible to the linker and must stay unique among the
// test files.
std::span<const RuleTable> idiom_small_words_tables() {
    // A row holds the rule, the message, kind and number its lints carry, then the texts. The
    // marks ⟦ ⟧ enclose the part a lint must cover, and an empty list means that the text gives no
    // lint. In "We still ⟦have⟧ ways to go." the lint covers "have" and inserts " a" after it,
    // which gives "have a ways to go". Replacements follow the case of the flagged word, so "FOR"
    // becomes "OF", but the text inserted after "HAS" stays " a".
    static const std::vector<RuleTable> tables = {
        {kAWaysToGo,
         {"This idiom requires the word `a`.", LintKind::Usage, 127},
         {
             {"We still ⟦have⟧ ways to go.", {lint(insert_after(" a"))}},
             // The comma ends the chunk, so the phrase ends there.
             {"We ⟦have⟧ ways to go, but we will get there.", {lint(insert_after(" a"))}},
             {"She ⟦HAS⟧ ways to go before she is done.", {lint(insert_after(" a"))}},
             {"He ⟦had⟧ ways to go in order to win.", {lint(insert_after(" a"))}},
             {"We have ways to go home.", {}},
             {"We still have a ways to go.", {}},
             {"We have ways, to go.", {}},
         }},
        {kAccuseOf,
         {"The correct preposition is `of`, not `for`.", LintKind::Usage, 127},
         {
             {"They accused him ⟦for⟧ lying.", {lint(replace("of"))}},
             {"I was accused ⟦for⟧ theft.", {lint(replace("of"))}},
             {"THEY ACCUSED HIM ⟦FOR⟧ LYING.", {lint(replace("OF"))}},
             {"The accused for the theft was released.", {}},
             {"She accused me for the first time.", {}},
             {"She accused me for the 2nd time.", {}},
             // At a chunk start the optional word takes "Accused", and matching never goes back.
             {"Accused him for lying.", {}},
             {"They accused him of lying.", {}},
         }},
        {kArriveTo,
         {"If the noun is a destination, use 'at' or 'in' instead of 'to'.", LintKind::Usage, 127},
         {
             {"They arrived ⟦to⟧ the station.", {lint(replace("at"), replace("in"))}},
             {"We will ARRIVE ⟦TO⟧ Paris.", {lint(replace("AT"), replace("IN"))}},
             {"They arrived to see the show.", {}},
             {"They arrived at the station.", {}},
         }},
        {kAsHow,
         {"Consider rephrasing to 'as to how'", LintKind::Usage, 127},
         {
             {"I wonder ⟦as how⟧ he did it.", {lint(replace("as to how"))}},
             {"I WONDER ⟦AS HOW⟧ HE DID IT.", {lint(replace("AS TO HOW"))}},
             {"It is the same as how it was.", {}},
             {"It is as good as how we left it.", {}},
             {"We cover topics such as how to install it.", {}},
         }},
        {kByAccident,
         {"Did you mean `by accident`?", LintKind::Usage, 127},
         {
             {"We met ⟦on⟧ accident.", {lint(replace("by"))}},
             {"⟦On⟧ sheer accident, it worked.", {lint(replace("By"))}},
             {"We met by accident.", {}},
             {"He did it on purpose.", {}},
         }},
        {kBeAllowed,
         {"Add `be` so this reads `be allowed`.", LintKind::Grammar, 31},
         {
             {"You will not ⟦allowed⟧ to enter.", {lint(replace("be allowed"))}},
             {"You won't ⟦allowed⟧ to enter.", {lint(replace("be allowed"))}},
             {"YOU WILL NOT ⟦ALLOWED⟧ TO ENTER.", {lint(replace("BE ALLOWED"))}},
             {"You will not be allowed to enter.", {}},
             {"You will not allowed to.", {}},
         }},
        {kAllowTo,
         {"", LintKind::Grammar, 127},
         {
             {"It ⟦allows to quickly build⟧ apps.",
              {lint().message("For correct usage, either add a subject between `allows` and `to` (e.g., `allows "
                              "someone to do`) or use the present participle (e.g., `allows doing`).")}},
             {"⟦Allow to go⟧ home.",
              {lint().message("For correct usage, either add a subject between `Allow` and `to` (e.g., `Allow "
                              "someone to do`) or use the present participle (e.g., `Allow doing`).")}},
             {"It allows us to build apps.", {}},
             {"It allows to.", {}},
         }},
    };
    // The vector converts to a span without copying a row, so callers share the one table that the
    // first call built.
    return tables;
}

namespace {

// One test walks the whole table. A new case goes into a row above and needs no test of its own.
// The texts with an empty list matter as much as the flagged ones: "It allows to." and "You will
// not allowed to." hold the trigger words but nothing after "to", and have to stay without a lint.
TEST(IdiomSmallWords, EachRuleFlagsItsCasesAndNothingElse) {
    // The kAllowTo row has an empty message, because both of its flagged texts set their own,
    // quoting the form they matched: `allows` in one and `Allow` in the other.
    for (const RuleTable& table : idiom_small_words_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
