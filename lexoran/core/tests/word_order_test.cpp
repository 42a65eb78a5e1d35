// Word order and word form around fixed phrases: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/word_order.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// Holds the word-order rules' example texts and runs them against the rules. Each table entry
// names a rule, gives the message and kind its lints share, and lists texts in which ⟦ ⟧ encloses
// the words to be flagged, with the suggestions expected there. An empty list of lints means that
// the text must pass untouched. Where the shared message is empty, the flagged texts each carry
// their own. One test walks all the tables, and two more call gerund and match_to_lint directly
// for details that whole sentences do not pin down.
std::span<const RuleTable> word_order_tables() {
    // Static because the function returns a span into this vector: a local one would be destroyed
    // on return and leave the span dangling. The tables are built once, on the first call.
    static const std::vector<RuleTable> tables = {
        {kItLooksLikeThat,
         {"`that` is redundant and ungrammatical here", LintKind::Redundancy, 31},
         {
             {"It looks like ⟦that ⟧he left.", {lint(remove())}},
             {"It looks like ⟦that ⟧we are late.", {lint(remove())}},
             {"It looks like that car is red.", {}},
             {"It looks like that is the case.", {}},
             {"It looks like that to me.", {}},
             {"It looks like that now.", {}},
             {"It looks like that old car.", {}},
             {"It looks like that one is broken.", {}},
             {"It looks like he left.", {}},
         }},
        {kLessWorse,
         {"", LintKind::WordChoice, 126},
         {
             {"It is ⟦less worse⟧.",
              {lint(replace("less bad")).message("The standard way to compare bad options is `less bad`.")}},
             {"It is ⟦LESS WORSE⟧.",
              {lint(replace("LESS BAD")).message("The standard way to compare bad options is `less bad`.")}},
             {"It is the ⟦less worst⟧.",
              {lint(replace("less bad"), replace("least bad"))
                   .message("These words conflict with each other. Choose `less bad` or `least bad`.")}},
             {"It is the ⟦least-worst⟧.",
              {lint(replace("least bad"))
                   .message("`Least worst` (without the hyphen) is a common idiom, but `least bad` is the standard "
                            "way to compare bad options.")}},
             {"It is the ⟦least worst⟧.",
              {lint(replace("least bad"))
                   .message("Though `least worst` is a common idiom, `least bad` is the standard way to compare bad "
                            "options.")}},
             {"It is the ⟦least worse⟧.",
              {lint(replace("least bad"), replace("less bad"))
                   .message("These words conflict with each other. Choose `less bad` or `least bad` for more "
                            "standard English, or `least worst` for more idiomatic English.")}},
             {"It is less bad.", {}},
         }},
        {kLookDownOnesNose,
         {"The correct idiom is `look down one's nose`.", LintKind::Usage, 127},
         {
             {"She ⟦looked her nose down⟧ at us.", {lint(replace("looked down her nose"))}},
             {"They ⟦looked their noses down⟧ at us.", {lint(replace("looked down their noses"))}},
             {"He ⟦looks his nose down⟧ at us.", {lint(replace("looks down his nose"))}},
             {"She looked down her nose at us.", {}},
         }},
        {kLookingForwardTo,
         {"", LintKind::WordChoice, 127},
         {
             {"I am looking forward to ⟦meet⟧ you.",
              {lint(replace("meeting"))
                   .message("The verb `meet` must be in the gerund form (verb + -ing) after 'looking forward to'.")}},
             {"I am looking forward to ⟦make⟧ it.",
              {lint(replace("making"))
                   .message("The verb `make` must be in the gerund form (verb + -ing) after 'looking forward to'.")}},
             {"I am looking forward to ⟦SEE⟧ you.",
              {lint(replace("SEEING"))
                   .message("The verb `SEE` must be in the gerund form (verb + -ing) after 'looking forward to'.")}},
             {"I am looking forward to ⟦be⟧ there.",
              {lint(replace("being"))
                   .message("The verb `be` must be in the gerund form (verb + -ing) after 'looking forward to'.")}},
             {"I am looking forward to ⟦free⟧ time.",
              {lint(replace("freeing"))
                   .message("The verb `free` must be in the gerund form (verb + -ing) after 'looking forward to'.")}},
             {"I am looking forward to meeting you.", {}},
             {"I AM LOOKING FORWARD TO SEEING YOU.", {}},
         }},
        {kNoLonger,
         {"The correct expression is `no longer`.", LintKind::Usage, 127},
         {
             {"It is ⟦not⟧ longer valid.", {lint(replace("no"))}},
             {"It is ⟦NOT⟧ longer used.", {lint(replace("NO"))}},
             {"The cable is not longer than a metre.", {}},
             {"It is no longer valid.", {}},
         }},
        {kNoLongerPronoun,
         {"Consider moving the pronoun to before `no longer`.", LintKind::WordOrder, 127},
         {
             // At a sentence start the capital moves to the pronoun.
             {"⟦No longer he is⟧ here.", {lint(replace("He is no longer"))}},
             {"⟦No longer I⟧ care.", {lint(replace("I no longer"))}},
             {"But ⟦no longer they are⟧ here.", {lint(replace("they are no longer"))}},
             {"It is no longer we who decide.", {}},
             {"He is no longer here.", {}},
         }},
    };
    return tables;
}

namespace {

TEST(WordOrder, EachRuleFlagsItsCasesAndNothingElse) {
    // A rule is covered as soon as it has an entry in the tables, so a new one needs no test of
    // its own.
    for (const RuleTable& table : word_order_tables()) expect_table(table);
}

// The -ing form in the writer's letters.
TEST(WordOrder, Gerunds) {
    // The final e goes in "make" but stays after another e ("agree", "free"), in "be", and in
    // "dye", "hoe" and "singe"; "die" and "lie" turn ie into y. The last consonant doubles in
    // "stop" and "run", but not in "visit", "meet" or "fix". The ending comes in small letters
    // even for "SEE", which gives "SEEing"; the table above expects "SEEING" from the whole rule,
    // so matching the writer's capitals is not the work of gerund.
    const std::pair<std::u32string_view, std::u32string_view> rows[] = {
        {U"make", U"making"}, {U"go", U"going"},     {U"see", U"seeing"},   {U"agree", U"agreeing"},
        {U"free", U"freeing"}, {U"be", U"being"},    {U"die", U"dying"},    {U"lie", U"lying"},
        {U"dye", U"dyeing"},  {U"hoe", U"hoeing"},   {U"singe", U"singeing"}, {U"stop", U"stopping"},
        {U"run", U"running"}, {U"visit", U"visiting"}, {U"meet", U"meeting"}, {U"fix", U"fixing"},
        {U"SEE", U"SEEing"},  {U"Make", U"Making"},
    };
    // The verb is encoded as UTF-8 so that a failure names the row in readable text.
    for (const auto& [verb, ing] : rows) EXPECT_EQ(gerund(verb), ing) << common::utf8::encode(verb);
}

// Without a context the exception for a following "who" is not tested.
TEST(WordOrder, NoLongerPronounWithoutContext) {
    linting::kit::TableRule rule(kNoLongerPronoun);
    Document document = Lexicon::real().parse("it is no longer we who decide");
    Tokens tokens = document.tokens();
    // Spaces are tokens too: "it", space, "is" and space take indexes 0 to 3, so the five tokens
    // from index 4 are "no", space, "longer", space and "we".
    Tokens match = tokens.subspan(4, 5);  // "no longer we"
    // Confirms the indexes first, so that a change in how text is split into tokens fails here and
    // not as a puzzling wrong suggestion below.
    ASSERT_EQ(common::utf8::encode(*get_ch(match, document.source())), "no longer we");
    // The rule receives the matched tokens and the source, but not the tokens around them, so the
    // "who" after the match goes unnoticed and a lint comes back.
    auto lint = rule.match_to_lint(match, document.source());
    ASSERT_TRUE(lint.has_value());
    // The pronoun moves to the front by itself, as the match holds no verb to go with it, and it
    // stays in small letters because the match does not begin with a capital.
    EXPECT_EQ(lint->suggestions, std::vector<Suggestion>{replace("we no longer")});
    // Linting the whole document takes the following "who" into account, so the same words give
    // nothing, as in the table's case for this phrase.
    EXPECT_TRUE(rule.lint(document).empty());
}

}  // namespace
}  // namespace lexoran_core::testing
