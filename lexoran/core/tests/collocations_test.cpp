// Wrong words in collocations: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/collocations.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// Each table holds a rule, its message, kind and priority number, then sentences with the findings
// expected; an empty list means the rule must stay silent. The brackets ⟦ ⟧ mark the words a
// finding covers, which is the verb or the single wrong word and not the whole phrase.
// Replacements keep the inflection and the letter case of what they replace: "denies" gives
// "declines" and "rejects", and "DENYING" gives "DECLINING" and "REJECTING". Two replacements
// inside one lint are alternatives of a single finding.
std::span<const RuleTable> collocations_tables() {
    static const std::vector<RuleTable> tables = {
        {kDenyOffer,
         {"You would `deny` permission or a request, but `decline` or `reject` an offer.", LintKind::WordChoice, 127},
         {
             {"They ⟦denied⟧ the offer.", {lint(replace("declined"), replace("rejected"))}},
             {"⟦DENYING⟧ offers is rude.", {lint(replace("DECLINING"), replace("REJECTING"))}},
             {"Do not ⟦deny⟧ an offer.", {lint(replace("decline"), replace("reject"))}},
             {"She ⟦denies⟧ offers.", {lint(replace("declines"), replace("rejects"))}},
             // Denying that a bribe was offered is right.
             {"He denied the offer of a bribe.", {}},
             {"They declined the offer.", {}},
         }},
        {kDigUnderTheHood,
         {"If the context is not automechanics, you may be mixing metaphors.", LintKind::Usage, 127},
         {
             {"We are ⟦digging⟧ under the hood.", {lint(replace("looking"))}},
             {"⟦Dug⟧ under the bonnet.", {lint(replace("Looked"))}},
             {"She ⟦digs⟧ under the hood.", {lint(replace("looks"))}},
             {"Let us ⟦dig⟧ under the hood.", {lint(replace("look"))}},
             {"We looked under the hood.", {}},
         }},
        {kDoMistake,
         {"In English we `make` mistakes, not `do` them", LintKind::Usage, 127},
         {
             {"I ⟦did⟧ a mistake.", {lint(replace("made"))}},
             {"He ⟦did⟧ a mistake again.", {lint(replace("made"))}},
             {"⟦Doing⟧ so many mistakes, he failed.", {lint(replace("Making"))}},
             {"They ⟦do⟧ tons of mistakes.", {lint(replace("make"))}},
             {"You ⟦do⟧ that kind of mistakes.", {lint(replace("make"))}},
             {"Why ⟦did⟧ the mistakes again?", {lint(replace("made"))}},
             // The mistakes are the subject of the verb that follows.
             {"Do the mistakes matter?", {}},
             {"I made a mistake.", {}},
         }},
        {kEverEvery,
         {"Is this `every` a typo that should be `ever`?", LintKind::Typo, 127},
         {
             {"Have you ⟦every⟧ been there?", {lint(replace("ever"))}},
             {"Could you ⟦every⟧ forgive me?", {lint(replace("ever"))}},
             {"HAVE YOU ⟦EVERY⟧ BEEN THERE?", {lint(replace("EVER"))}},
             {"Is it every day?", {}},
             // Not a personal pronoun: "every" is the determiner.
             {"The lesson is that every change costs.", {}},
             {"Have you ever been there?", {}},
         }},
    };
    // The span does not own its elements; it stays valid after the return because the vector is a
    // function-local static, built on the first call and kept until the program ends.
    return tables;
}

namespace {

TEST(Collocations, EachRuleFlagsItsCasesAndNothingElse) {
    // A new rule is covered by adding its table to the list above, with no change here. The silent
    // sentences matter as much as the flagged ones, since they stop a rule from being widened too
    // far.
    for (const RuleTable& table : collocations_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
