// "to" and "too" mixed up, and "to to": the merged rule over its sub-rules, each sub-rule alone
// where its own edge decides, and the texts they must leave alone.
#include <gtest/gtest.h>

#include "misc_rule_cases.h"
#include "rules/style/to_too.h"

namespace lexoran_core::testing {

using namespace linting::to_too;

namespace {
// Shared by the sub-rules that turn "to" into "too", and the default message of the merged rule.
const char* const kTooMessage = "Use `too` here to mean ‘also’ or an excessive degree.";
// Belongs to the sub-rule for a closing "to" after a comma. Its lints have priority 63, unlike the
// 127 of the other "to" to "too" rules.
const char* const kSimilarity = "Use `too` when expressing similarity.";
// Used for the opposite repair, "too" to "to", which has priority 31.
const char* const kInfinitive =
    "Use the infinitive marker `to` here instead of the adverb `too`, which indicates excess degree.";
}  // namespace

// The vector is static because the returned span only points into it; a local vector would be gone
// once the function returns. Each entry pairs one sub-rule with its default message, kind and
// priority, and with its cases.
std::span<const RuleTable> to_too_tables() {
    // Each sub-rule runs alone here, so an empty list of lints says only that this one sub-rule
    // stays silent, not that the merged rule would. The doubled "to" rows also fix how the repair
    // is joined: "to to" offers "to do" and "to-to" offers "to-do", with the first word's capital
    // kept. The words in front matter as well: "want to to go" is flagged and "have to to go" is
    // not.
    static const std::vector<RuleTable> tables = {
        {kToTooAdjectiveEnd,
         {kTooMessage, LintKind::WordChoice, 127},
         {
             {"It is ⟦to⟧ big, really.", {lint(replace("too"))}},
             {"It is to big a house.", {}},
             {"It is to big—really.", {}},
             {"It is to bigger.", {}},
         }},
        {kToTooAdjectivePunct,
         {kTooMessage, LintKind::WordChoice, 127},
         {
             {"It was ⟦To⟧ big.", {lint(replace("Too"))}},
             {"I am used to cold.", {}},
             // "to" as a preposition after other words.
             {"Set the flag to true.", {}},
             {"Prices went from old to new.", {}},
         }},
        {kToTooAdverb,
         {kTooMessage, LintKind::WordChoice, 127},
         {
             {"He went ⟦to⟧ quickly, then left.", {lint(replace("too"))}},
             {"I want it to.", {}},
             {"Read it to only me.", {}},
             {"It has been fine up to now.", {}},
             {"We went from here to there.", {}},
             {"Set it to false.", {}},
             {"It led to further, harder problems.", {}},
             {"It is used to recursively (-R) change them.", {}},
         }},
        {kToTooAdjVerbEdPunct,
         {kTooMessage, LintKind::WordChoice, 127},
         {
             {"I am ⟦to⟧ tired.", {lint(replace("too"))}},
             {"I am to tired, really.", {}},
             {"The option is set to disabled.", {}},
         }},
        {kToTooChunkStartComma,
         {kTooMessage, LintKind::WordChoice, 127},
         {
             {"⟦To⟧, and fro.", {lint(replace("Too"))}},
             {"To be, or not.", {}},
         }},
        {kToTooDegreeWords,
         {kTooMessage, LintKind::WordChoice, 127},
         {
             {"You ate ⟦to⟧ much.", {lint(replace("too"))}},
             {"There are ⟦to⟧ many.", {lint(replace("too"))}},
             {"Add to much water.", {}},
             {"It doesn't amount to much.", {}},
             {"It is known to many.", {}},
         }},
        {kToTooPronounEnd,
         {kTooMessage, LintKind::WordChoice, 127},
         {
             {"Me ⟦to⟧.", {lint(replace("too"))}},
             {"ME ⟦TO⟧.", {lint(replace("TOO"))}},
             {"Thanks, you ⟦to⟧!", {lint(replace("too"))}},
             {"Me ⟦to⟧", {lint(replace("too"))}},
             {"Give it to me.", {}},
         }},
        {kTooTo,
         {kInfinitive, LintKind::WordChoice, 31},
         {
             {"I want ⟦too⟧ go.", {lint(replace("to"))}},
             {"We went ⟦too⟧ London.", {lint(replace("to"))}},
             {"I was too tired.", {}},
             {"It costs too much.", {}},
             {"There are too many people.", {}},
             // "too" after its subject.
             {"We too want peace.", {}},
             {"It would be too time-consuming.", {}},
         }},
        {kToTo,
         {"Is the second `to` supposed to be `do` or not there at all?", LintKind::Typo, 127},
         {
             {"I want ⟦to to⟧ go.", {lint(replace("to"), replace("to do"))}},
             {"I want ⟦To-to⟧ go.", {lint(replace("To"), replace("To-do"))}},
             {"I have ⟦to-to⟧ go.", {lint(replace("to"), replace("to-do"))}},
             {"I have to to go.", {}},
             {"We need to to eat.", {}},
             {"I want to go.", {}},
         }},
    };
    return tables;
}

// Works like the list above, but holds a function that makes the whole linter instead of a single
// table. The span again points into static storage.
std::span<const LinterCases> to_too_linters() {
    static const std::vector<LinterCases> rules = {
        {"ToTwoToo",
         to_two_too,
         {kTooMessage, LintKind::WordChoice, 127},
         {
             // Both adjective sub-rules find it; one lint is kept.
             {"It was ⟦to⟧ big.", {lint(replace("too"))}},
             {"It was ⟦To⟧ big.", {lint(replace("Too"))}},
             {"Me, ⟦to⟧.", {lint(replace("too")).message(kSimilarity).priority(63)}},
             {"I like it, ⟦to⟧.", {lint(replace("too")).message(kSimilarity).priority(63)}},
             {"I want ⟦too⟧ go.", {lint(replace("to")).message(kInfinitive).priority(31)}},
             {"Things went well, and it was ⟦to⟧ late.", {lint(replace("too"))}},
             {"I am used to cold.", {}},
             {"I want to go home.", {}},
             {"It is way too big.", {}},
             {"to", {}},
             {"too", {}},
             {"😀 to 😀 too", {}},
         }},
    };
    return rules;
}

namespace {

// A sub-rule is tested alone only if it has an entry in to_too_tables(), so a new one must be
// added there. The similarity sub-rule is not in that list and has its own test below.
TEST(ToToo, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : to_too_tables()) expect_table(table);
    for (const LinterCases& rule : to_too_linters()) expect_linter_cases(rule);
}

// The similarity sub-rule runs over the whole document: the comma before "to" ends a chunk.
TEST(ToToo, TheSimilaritySubRuleSeesAcrossTheComma) {
    linting::kit::TableRule rule(kToTooEos);
    const RuleCase cases[] = {
        {"I like it, ⟦to⟧.", {lint(replace("too"))}},
        {"I like it, to go.", {}},
    };
    // Message and priority must stay equal to those in the "Me, to." row of the merged rule, since
    // both describe the same lint.
    expect_lints(rule, Lexicon::real(), cases, {kSimilarity, LintKind::WordChoice, 63});
}

}  // namespace
}  // namespace lexoran_core::testing
