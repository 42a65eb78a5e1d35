// Preposition and particle rules: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/prepositions.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

namespace {

// "implements" is a noun here and "fell" a verb only, so "the implements fell into" is no
// use of the verb.
const Lexicon& implement_words() {
    // Static because kImplementIn's table keeps the address of this lexicon. "implements" gets a
    // noun reading and no verb reading, which is what the case "The implements fell into the
    // well." depends on; adding verb() to it would remove the point of that case.
    static const Lexicon lexicon = Lexicon::fixture({
        {"implements", noun({.is_plural = true})},
        {"implement", verb()},
        {"fell", verb()},
        {"the", determiner()},
    });
    return lexicon;
}

}  // namespace

// Several rules here turn on what stands next to the preposition. kFarBeIt replaces "for" with
// "from", but when "me" follows "it" directly there is no word to swap, so that case expects its
// own message and no suggestion. kGoToSleep flags "went into sleep" but not "went into sleep
// mode", where "sleep" belongs to the next noun. kImplementIn flags lower-case "into" and leaves
// the capitalised name "Into" alone.
std::span<const RuleTable> prepositions_tables() {
    // Static for the same reason as the lexicon above: callers receive a span over this vector,
    // not a copy. The last member of a table is an optional lexicon, which kImplementIn alone
    // sets. Where a case lists two replacements, as kFascinatedBy does with "by" and "with", both
    // belong to a single lint.
    static const std::vector<RuleTable> tables = {
        {kFarBeIt,
         {"`Far be it for` is a common error for `far be it from`", LintKind::Usage, 127},
         {
             {"Far be it ⟦for⟧ me to judge.", {lint(replace("from"))}},
             {"FAR BE IT ⟦FOR⟧ ME TO JUDGE.", {lint(replace("FROM"))}},
             {"Far be it ⟦me⟧ to judge.",
              {lint().message("The correct usage of the idiom is `far be it from` [someone] to [do something]. Try "
                              "to rephrase the sentence.")}},
             {"Far be it from me to judge.", {}},
         }},
        {kFascinatedBy,
         {"The correct prepositions to use with `fascinated` are `by` or `with`.", LintKind::Usage, 127},
         {
             {"I was fascinated ⟦at⟧ it.", {lint(replace("by"), replace("with"))}},
             {"I was fascinated with it.", {}},
             {"I was Fascinated BY it.", {}},
             {"I was fascinated as a child.", {}},
             {"I was fascinated at first.", {}},
         }},
        {kGoodAt,
         {"Use 'good at' to describe proficiency with a skill.", LintKind::Usage, 127},
         {
             {"She is good ⟦in⟧ math.", {lint(replace("at"))}},
             {"I'm not good ⟦in⟧ chess.", {lint(replace("at"))}},
             {"He was always very good ⟦In⟧ sports.", {lint(replace("At"))}},
             {"Good ⟦in⟧ biology, weak in art.", {lint(replace("at"))}},
             {"Good in theory.", {}},
             // After "in" a time, a place or a set phrase: no skill.
             {"It was good in the end.", {}},
             {"That is OK in most cases.", {}},
             {"The weather was great in Paris.", {}},
             {"It is bad in practice.", {}},
             {"Money is not bad in and of itself.", {}},
             {"Tools are not good in and of themselves.", {}},
             {"She is good at math.", {}},
         }},
        {kGoToSleep,
         {"Use `go to sleep` instead of `go into sleep`.", LintKind::Usage, 127},
         {
             {"I went ⟦into⟧ sleep.", {lint(replace("to"))}},
             {"The laptop went into sleep mode.", {}},
             {"It goes into sleep state.", {}},
             {"It goes into deep sleep mode.", {}},
             {"Let it go into sleep/hibernate.", {}},
         }},
        {kImplementIn,
         {"Prefer `in` over `into` in this usage.", LintKind::Usage, 127},
         {
             {"We implement ⟦into⟧ the core.", {lint(replace("in"))}},
             {"We implement the ⟦into⟧ now.", {lint(replace("in"))}},
             {"We implement Into for MyType.", {}},
             {"We implement the Into trait.", {}},
             {"The implements fell into the well.", {}},
         },
         &implement_words()},
        {kInStock,
         {"The correct usage is `in stock` not `on stock`.", LintKind::Usage, 127},
         {
             {"These shoes are ⟦on⟧ stock.", {lint(replace("in"))}},
             {"We have them ⟦on⟧ stock and ready.", {lint(replace("in"))}},
             {"It is back ⟦ON⟧ stock for now.", {lint(replace("IN"))}},
             {"They put it on stock.", {}},
             {"These shoes are in stock.", {}},
         }},
        {kInterestedIn,
         {"The correct preposition to use with `interested` is `in`.", LintKind::Usage, 127},
         {
             {"I am interested ⟦on⟧ this.", {lint(replace("in"))}},
             {"I am interested ⟦ON⟧ history.", {lint(replace("IN"))}},
             {"I am interested to learn.", {}},
             {"I am interested for now.", {}},
             {"I am not interested at all.", {}},
             {"I am interested in history.", {}},
         }},
    };
    return tables;
}

namespace {

// A table's unflagged texts matter as much as its flagged ones: "She is good in math." and "It was
// good in the end." differ just in what follows "in", so loosening kGoodAt to gain a match can
// break its second half.
TEST(Prepositions, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : prepositions_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
