// Idioms with a wrong word form: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/idiom_word_forms.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// Callers get a view of a static table, so it can be read at any time after the call, but rows
// must not be built per call or the view would dangle.
std::span<const RuleTable> idiom_word_forms_tables() {
    // For kBetterOffServed the words after "served" decide which word goes. "You are better off
    // served by a bus." loses " off" and reads "better served by a bus", while "better off served
    // knowing it" loses " served" and reads "better off knowing it". The space before the word is
    // inside the marks, since removing the word alone would leave two spaces. "Served cold" gives
    // no hint either way and is left alone.
    static const std::vector<RuleTable> tables = {
        {kAjar,
         {"Did you mean `ajar` (slightly open)?", LintKind::Usage, 127},
         {
             // The door word stands right before "a"; "The door was a jar." is not matched.
             {"The door ⟦a jar⟧.", {lint(replace("ajar"))}},
             {"The door ⟦a-jar⟧ let the cold in.", {lint(replace("ajar"))}},
             {"Leave the gate ⟦A-jar⟧.", {lint(replace("Ajar"))}},
             {"The door was a jar.", {}},
             {"Two doors a jar full of nails.", {}},
             {"The door was ajar.", {}},
         }},
        {kAkimbo,
         {"Did you mean `akimbo` (standing with both hands on hips)?", LintKind::Usage, 127},
         {
             {"She stood with hands ⟦a kimbo⟧.", {lint(replace("akimbo"))}},
             {"All a kimbo slice.", {}},
             {"She stood with arms akimbo.", {}},
         }},
        {kBareBones,
         {"If this is the idiom meaning `minimal`, it should be plural `bare bones`", LintKind::Usage, 127},
         {
             {"It is a bare ⟦bone⟧ budget.", {lint(replace("bones"))}},
             {"A bare-⟦bone⟧ setup.",
              {lint(replace("bones"))
                   .message("If this is the idiom meaning `minimal`, it should be plural `bare-bones`")}},
             {"It is a BARE ⟦BONE⟧ budget.", {lint(replace("BONES"))}},
             {"A bare-bones setup.", {}},
         }},
        {kBetterOffServed,
         {"Are you confusing `better off` and `better served`?", LintKind::Usage, 127},
         {
             {"You are better⟦ off⟧ served by a bus.", {lint(remove())}},
             {"You are better off⟦ served⟧ knowing it.", {lint(remove())}},
             {"You are better off⟦ served⟧ if you wait.", {lint(remove())}},
             {"You are better⟦ off⟧ served with rice.", {lint(remove())}},
             {"You are better off⟦ served⟧ not knowing.", {lint(remove())}},
             {"You are better⟦ off⟧ served not now.", {lint(remove())}},
             {"It is better off served cold.", {}},
         }},
        {kByOnesOwn,
         {"`By one's own` is not idiomatic. Consider either `on one's own` or `by oneself`.", LintKind::Usage, 127},
         {
             {"I did it ⟦by my own⟧.", {lint(replace("on my own"), replace("by myself"))}},
             {"Do it ⟦by your own⟧.", {lint(replace("on your own"), replace("by yourself"), replace("by yourselves"))}},
             {"THEY DID IT ⟦BY THEIR OWN⟧.",
              {lint(replace("ON THEIR OWN"), replace("BY THEMSELVES"), replace("BY THEMSELF"))}},
             // A comma ends the chunk: the phrase stops there.
             {"I did it ⟦by my own⟧, alone.", {lint(replace("on my own"), replace("by myself"))}},
             {"He died by his own hand.", {}},
             {"I did it on my own.", {}},
         }},
        {kByTheBook,
         {"Did you mean the idiom `by the book`?", LintKind::Usage, 127},
         {
             {"He played it by the ⟦books⟧.", {lint(replace("book"))}},
             {"He played it by the ⟦books⟧ and won.", {lint(replace("book"))}},
             {"DONE BY THE ⟦BOOKS⟧.", {lint(replace("BOOK"))}},
             {"He played it by the books club.", {}},
             {"He played it by the book.", {}},
         }},
        {kCallItQuits,
         {"This idiom uses the plural 'quits' to mean 'gives up' or 'stops'.", LintKind::Usage, 127},
         {
             {"Let's call it ⟦quit⟧.", {lint(replace("quits"))}},
             {"LET'S CALL IT ⟦QUIT⟧.", {lint(replace("quits"))}},
             {"Let's call it quit(s).", {}},
             {"Let's call it quits.", {}},
         }},
    };
    // The order of suggestions in a row is part of what is written down: "by your own" offers "on
    // your own" first, then "by yourself" and "by yourselves", as "your" can be singular or
    // plural, whereas "by my own" has one reflexive form.
    return tables;
}

namespace {

// Case is where the rules differ, so check it when changing one. "BONE" becomes "BONES" and
// "BOOKS" becomes "BOOK", but "QUIT" becomes "quits" in lower case.
TEST(IdiomWordForms, EachRuleFlagsItsCasesAndNothingElse) {
    // A message set on a single lint replaces the one of its row: "bare-bone" with a hyphen
    // expects `bare-bones` in the message, while the two spaced cases keep the row's `bare bones`.
    for (const RuleTable& table : idiom_word_forms_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
