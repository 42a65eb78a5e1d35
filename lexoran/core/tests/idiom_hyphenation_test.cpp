// Idioms, set phrases and hyphenation: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/idiom_hyphenation.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// Holds the expectations for hyphenation and set-phrase rules and checks them in a single test.
// Each table ties a rule to the report it normally gives and to texts in which brackets mark what
// must be flagged. The test asks for the whole set as a span and passes the tables on one by one,
// so the order in the vector is just the order of checking. No table depends on another.
std::span<const RuleTable> idiom_hyphenation_tables() {
    // The marked stretch can be a lone space: in "such⟦ ⟧shame" the insertion "a " lands after
    // that space and yields "such a shame", so the new article brings only its trailing space.
    // `.kind` and `.message` replace the table's values for one case, as for "throw away", which
    // is expected as Nonstandard while the rest of that table is Usage. In the `kWithOpenArms`
    // table, "greeted with opened arm" keeps the table's message because its verb is already
    // right; cases with a bare `welcome` or `greet` expect the message about the verb.
    static const std::vector<RuleTable> tables = {
        {kSoonToBe,
         {"Use hyphens when `soon to be` modifies a noun.", LintKind::Miscellaneous, 31},
         {
             {"I met the ⟦soon to be⟧ ex-wife.", {lint(replace("soon-to-be"))}},
             {"a ⟦soon to be⟧ 30-year-old mother", {lint(replace("soon-to-be"))}},
             {"THE ⟦SOON TO BE⟧ EX-WIFE", {lint(replace("SOON-TO-BE"))}},
             {"his ⟦soon to be⟧ wife", {lint(replace("soon-to-be"))}},
             {"the soon-to-be ex-wife", {}},
             {"It is soon to be the largest city.", {}},
         }},
        {kSuchShame,
         {"This expression requires `a shame`.", LintKind::Usage, 127},
         {
             {"It's such⟦ ⟧shame.", {lint(insert_after("a "))}},
             {"IT'S SUCH⟦ ⟧SHAME", {lint(insert_after("A "))}},
             {"that is such⟦ ⟧shame", {lint(insert_after("a "))}},
             {"there is such shame in it", {}},
             {"their was such shame", {}},
         }},
        {kTakePrideIn,
         {"This idiom uses the preposition `in` rather than `of`.", LintKind::Usage, 127},
         {
             {"She takes pride ⟦of⟧ her work.", {lint(replace("in"))}},
             {"The cup took pride of place.", {}},
             {"She takes pride in her work.", {}},
         }},
        {kTheLastDays,
         {"To speak about recent time use `the last few` rather than just `the last`.", LintKind::Usage, 127},
         {
             {"in the ⟦last⟧ days", {lint(insert_after(" few"))}},
             {"It rained for the ⟦last⟧ hours.", {lint(insert_after(" few"))}},
             {"in the last days of the empire", {}},
             {"the last days", {}},
         }},
        {kThrowBabyWithBathwater,
         {"This idiom requires `throw out` rathern than just `throw`.", LintKind::Usage, 127},
         {
             {"Don't throw ⟦the baby⟧ with the bathwater.", {lint(replace("out the baby"), replace("the baby out"))}},
             {"threw ⟦away⟧ the baby with the bath water",
              {lint(replace("out"))
                   .kind(LintKind::Nonstandard)
                   .message("This idiom uses `throw out` rather than `throw away`.")}},
             {"throw the baby ⟦away⟧ with the bathwater",
              {lint(replace("out"))
                   .kind(LintKind::Nonstandard)
                   .message("This idiom uses `throw out` rather than `throw away`.")}},
             {"throw the baby out with the bathwater", {}},
         }},
        {kViceVersa,
         {"The expression \"vice versa\" is spelled without hyphens.", LintKind::Punctuation, 60},
         {
             {"and ⟦vice-versa⟧", {lint(replace("vice versa"))}},
             {"and ⟦vise-a-versa⟧", {lint(replace("vice versa"))}},
             {"⟦Vice-Versa⟧.", {lint(replace("Vice versa"))}},
             {"⟦VICE-VERSA⟧", {lint(replace("VICE VERSA"))}},
             {"and vice versa", {}},
         }},
        {kWithOpenArms,
         {"The correct form of the idiom is `with open arms`.", LintKind::Usage, 127},
         {
             {"She was ⟦welcome with open arms⟧.",
              {lint(replace("welcomed with open arms"))
                   .message("The idiom `with open arms` requires the passive mood, so the verb must be in the past "
                            "tense.")}},
             {"They were ⟦greeted with opened arm⟧", {lint(replace("greeted with open arms"))}},
             {"getting ⟦greet with open arms⟧",
              {lint(replace("greeted with open arms"))
                   .message("The idiom `with open arms` requires the passive mood, so the verb must be in the past "
                            "tense.")}},
             {"WAS ⟦WELCOME WITH OPEN ARMS⟧",
              {lint(replace("WELCOMED WITH OPEN ARMS"))
                   .message("The idiom `with open arms` requires the passive mood, so the verb must be in the past "
                            "tense.")}},
             {"She was welcomed with open arms.", {}},
         }},
    };
    // Converting the vector to a span copies no table; it stores a pointer and a length, which
    // hold because the static vector outlives every caller in the test.
    return tables;
}

namespace {

// The texts left alone count as much as the flagged ones here: "in the ⟦last⟧ days" must be
// reported, yet "in the last days of the empire" must not.
TEST(IdiomHyphenation, EachRuleFlagsItsCasesAndNothingElse) {
    // The span refers to static storage, so it remains valid for the whole loop even though the
    // call that made it has returned.
    for (const RuleTable& table : idiom_hyphenation_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
