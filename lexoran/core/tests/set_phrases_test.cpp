// Set phrases written in a wrong form: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "misc_rule_cases.h"
#include "rules/style/set_phrases.h"

namespace lexoran_core::testing {

using namespace linting::set_phrases;

// Has external linkage, as it stands outside the unnamed namespace. The first call builds the
// tables, and later calls return a view of the same ones, so callers may keep the span but do not
// own what it shows.
std::span<const RuleTable> set_phrases_tables() {
    // Each row starts with the message, kind and number that its lints share, and a case overrides
    // only what differs. "amount for" brings its own message because the text names the form that
    // was found, while "amounts for" keeps the shared one. Two `replace` calls in one lint are two
    // suggestions, and their order can depend on the input: "For all intensive purposes" lists the
    // "For" form first, "TO ALL INTENTS AND PURPOSE" the "TO" form. The ⟦ ⟧ pair may enclose a
    // single word, as in "behind the ⟦scene⟧", where the rest of the phrase is already right.
    static const std::vector<RuleTable> tables = {
        {kAllIntentsAndPurposes,
         {"The correct form is 'for all intents and purposes'.", LintKind::Nonstandard, 50},
         {
             {"⟦For all intensive purposes⟧, it works.",
              {lint(replace("For all intents and purposes"), replace("To all intents and purposes"))}},
             {"⟦TO ALL INTENTS AND PURPOSE⟧ it was over.",
              {lint(replace("TO ALL INTENTS AND PURPOSES"), replace("FOR ALL INTENTS AND PURPOSES"))
                   .message("The correct form is 'to all intents and purposes'.")}},
             {"It is done ⟦in all intents and purposes⟧.",
              {lint(replace("for all intents and purposes"), replace("to all intents and purposes"))}},
             {"It is done to all intents and purposes.", {}},
             {"For all intents and purposes, it works.", {}},
         }},
        {kAmountsFor,
         {"`amounts for` is not idiomatic English. You probably meant `amounts to` or `accounts for`.",
          LintKind::WordChoice, 63},
         {
             {"That ⟦amounts for⟧ a lot.", {lint(replace("amounts to"), replace("accounts for"))}},
             {"IT ⟦AMOUNTS FOR⟧ NOTHING.", {lint(replace("AMOUNTS TO"), replace("ACCOUNTS FOR"))}},
             // The singular form names itself in the message.
             {"They will ⟦amount for⟧ little.",
              {lint(replace("amount to"), replace("account for"))
                   .message("`amount for` is not idiomatic English. You probably meant `amount to` or `account "
                            "for`.")}},
             {"That amounts to a lot.", {}},
             {"The amount for each is small.", {}},
         }},
        {kAndTheLike,
         {"If you intended the idiom meaning `similar things`, the correct form is with `the like`.", LintKind::Usage,
          127},
         {
             {"We sell cats, dogs ⟦and the likes⟧.", {lint(replace("and the like"))}},
             {"⟦And the likes⟧ are sold here.", {lint(replace("And the like"))}},
             {"Pens ⟦or alike⟧.", {lint(replace("or the like"))}},
             {"Pens ⟦an the like⟧.", {lint(replace("and the like"))}},
             {"Pens and the like.", {}},
             {"Pens or like.", {}},
             {"Cats and like.", {}},
             // "the likes of" is a phrase of its own.
             {"They treat him and the likes of him well.", {}},
         }},
        {kAnotherThinkComing,
         {"Corrects `another thing coming` to `another think coming`", LintKind::WordChoice, 63},
         {
             {"He had ⟦another thing coming⟧.", {lint(replace("another think coming"))}},
             {"Had ⟦another thing coming⟧.", {lint(replace("another think coming"))}},
             {"He had another think coming.", {}},
         }},
        {kBackInTheDay,
         {"Use the more idiomatic version of this phrase.", LintKind::WordChoice, 127},
         {
             {"We played outside ⟦back in the days⟧.", {lint(replace("back in the day"))}},
             {"⟦Back In The Days⟧, we played.", {lint(replace("Back In The Day"))}},
             {"Back in the days when we played, it was fun.", {}},
             {"Back in the days of sail, trips took months.", {}},
         }},
        {kBehindTheScenes,
         {"This idiom uses the plural `scenes`.", LintKind::Usage, 127},
         {
             {"She works behind the ⟦scene⟧.", {lint(replace("scenes"))}},
             {"BEHIND THE ⟦SCENE⟧.", {lint(replace("SCENES"))}},
             {"A behind-the-⟦scene⟧ look.", {lint(replace("scenes"))}},
             {"A look-behind the scene.", {}},
             {"She works behind the scenes.", {}},
         }},
        {kDespiteOf,
         {"The phrase “despite of” is incorrect. Please use either “despite” or “in spite of” instead.",
          LintKind::WordChoice, 126},
         {
             {"⟦Despite of⟧ the rain, we went.", {lint(replace("Despite"), replace("In spite of"))}},
             {"We went ⟦despite of⟧ it.", {lint(replace("despite"), replace("in spite of"))}},
             {"We went despite OF it.", {}},
             {"We went despite the rain.", {}},
         }},
        {kGoSoFarAsTo,
         {"If this is intended to express going beyond what's expected, the standard idiom is `go so far as to`",
          LintKind::Nonstandard, 127},
         {
             {"He ⟦went so far to⟧ say it was fake.", {lint(replace("went so far as to"))}},
             {"She ⟦goes so far to⟧ even suggest it.", {lint(replace("goes so far as to"))}},
             {"We go so far to the north.", {}},
             {"He went so far as to say it.", {}},
             // Travelling far for a purpose.
             {"We went so far to see the ruins.", {}},
         }},
    };
    // The vector converts to a span without copying a row. It is const and never grows, so the
    // pointer inside the span stays valid.
    return tables;
}

namespace {

// Many of the silent cases differ from a flagged one only in what follows. "back in the days" is
// reported at the end of a sentence but not before "when" or "of", and "went so far to" is
// reported before "say" but not before "see". Others turn on a small detail: "despite OF", with
// its mixed capitals, is left alone though "Despite of" is not. Anyone loosening a rule should
// expect these cases to fail first, and should add a silent case beside each new flagged one.
TEST(SetPhrases, EachRuleFlagsItsCasesAndNothingElse) {
    // Taken by reference, so no row with its strings and case lists is copied. Each row is checked
    // by its own call, and a rule added to the table needs no new test.
    for (const RuleTable& table : set_phrases_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
