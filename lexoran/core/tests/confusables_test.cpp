// Confused words: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/confusables.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

namespace {

// "really" is an adverb by its tag; "quickly" is an adverb by its metadata but tagged ADJ, so
// only the tag decides.
const Lexicon& modal_words() {
    // "should" has plain verb metadata and is marked as an auxiliary only by its AUX tag. With
    // "really" tagged ADV, the rule can look past it to "safe"; "quickly" is tagged ADJ and blocks
    // the match, so "You should quickly safe it." stays clean.
    static const Lexicon lexicon = Lexicon::fixture({
        {"you", pronoun(), UPOS::PRON},
        {"should", verb(), UPOS::AUX},
        {"really", adverb(), UPOS::ADV},
        {"quickly", adverb(), UPOS::ADJ},
        {"safe", adjective(), UPOS::ADJ},
        {"it", pronoun(), UPOS::PRON},
    });
    return lexicon;
}

}  // namespace

// kSafeToSave has two tables on purpose: one uses modal_words() to control the tags exactly, the
// other names no lexicon and so checks the rule with the default one.
std::span<const RuleTable> confusables_tables() {
    // Context decides in these rules, since each flagged word is also a real word.
    // kRegimenRegiment needs a medical word before or after, so "infantry regiment" passes.
    // kRogueRouge works both ways: "Baton" or "lipstick" calls for "rouge", "went" or "-like" for
    // "rogue". kSaveToSafe builds its message from the verb that follows, in lower case, so "SAVE
    // TO GO" gives "safe to go". kSomethingIs offers two suggestions, the contraction first and
    // then the full "is", both keeping the capital of "Somethings".
    static const std::vector<RuleTable> tables = {
        {kRegimenRegiment,
         {"Did you mean `regimen` (a routine)? A `regiment` is a military unit.", LintKind::WordChoice, 127},
         {
             {"She is on a chemotherapy ⟦regiment⟧.", {lint(replace("regimen"))}},
             {"antibiotic ⟦Regiments⟧", {lint(replace("Regimens"))}},
             {"a ⟦regiment⟧ with hepatitis", {lint(replace("regimen"))}},
             {"DRUG ⟦REGIMENT⟧", {lint(replace("REGIMEN"))}},
             {"an infantry regiment", {}},
             {"the regiment for foreign service", {}},
         }},
        {kRespond,
         {"Use the verb `respond` here.", LintKind::WordChoice, 40},
         {
             {"They did not ⟦response⟧.", {lint(replace("respond"))}},
             {"We will ⟦response⟧ soon.", {lint(replace("respond"))}},
             {"Their response was quick.", {}},
             {"We got a response.", {}},
         }},
        {kRogueRouge,
         {"Are you confusing `rouge` (color/makeup) with `rogue` (untrustworthy person)?", LintKind::WordChoice, 127},
         {
             {"Baton ⟦Rogue⟧", {lint(replace("Rouge"))}},
             {"He went ⟦rouge⟧.", {lint(replace("rogue"))}},
             {"a ⟦rouge⟧-like game", {lint(replace("rogue"))}},
             {"⟦ROUGE⟧ NATION", {lint(replace("ROGUE"))}},
             {"⟦rogue⟧ lipstick", {lint(replace("rouge"))}},
             {"rouge lipstick", {}},
             {"a rogue state", {}},
         }},
        {kSafeToSave,
         {"The word `safe` is an adjective. Did you mean the verb `save`?", LintKind::WordChoice, 57},
         {
             {"You should ⟦safe⟧ your work.", {lint(replace("save"))}},
             {"You should really ⟦safe⟧ it.", {lint(replace("save"))}},
             {"You should quickly safe it.", {}},
             {"It could safe to say.", {}},
         },
         &modal_words()},
        {kSafeToSave,
         {"The word `safe` is an adjective. Did you mean the verb `save`?", LintKind::WordChoice, 57},
         {
             {"You should ⟦safe⟧ your work.", {lint(replace("save"))}},
             {"It could safe to say.", {}},
             {"You should be safe here.", {}},
         }},
        {kSaveToSafe,
         {"", LintKind::WordChoice, 57},
         {
             {"It is ⟦save⟧ to assume.", {lint(replace("safe")).message("Did you mean `safe to assume`?")}},
             {"Is it ⟦save⟧ to eat", {lint(replace("safe")).message("Did you mean `safe to eat`?")}},
             {"IT IS ⟦SAVE⟧ TO GO", {lint(replace("safe")).message("Did you mean `safe to go`?")}},
             {"It is safe to assume.", {}},
             {"Remember to save to disk.", {}},
         }},
        {kSomethingIs,
         {"Prefer the contraction or full `is` rather than pluralizing this pronoun.", LintKind::WordChoice, 31},
         {
             {"⟦Somethings⟧ happening.", {lint(replace("Something's"), replace("Something is"))}},
             {"⟦nothings⟧ really working", {lint(replace("nothing's"), replace("nothing is"))}},
             {"Something's happening.", {}},
             {"There are somethings I like.", {}},
         }},
    };
    return tables;
}

namespace {

// The replacements are compared with their casing, so "REGIMENT" must give "REGIMEN" and
// "Regiments" must give "Regimens", with the plural kept as well.
TEST(Confusables, EachRuleFlagsItsCasesAndNothingElse) {
    // Each table is run on its own, with its own lexicon if it names one, so the two kSafeToSave
    // tables do not affect each other.
    for (const RuleTable& table : confusables_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
