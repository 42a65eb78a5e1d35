// Short fixed constructions and long sentences: each rule's cases, with the texts it must leave
// alone.
#include <gtest/gtest.h>

#include <string>

#include "misc_rule_cases.h"
#include "rules/style/phrase_corrections.h"

namespace lexoran_core::testing {

using namespace linting::phrase_corrections;
using linting::kit::RuleArgs;

// Gathers, for each phrase rule, the default message, kind and priority of its lints together with
// sample texts, and hands the lot to expect_table in one loop. In a text the double brackets
// enclose the words expected to be flagged, the list beside it holds the expected replacements,
// and an empty list means the rule must stay silent. A rule whose result depends on its arguments
// gets a table for each setting, as with the American and British runs of kFedUpWith.
// LongSentences has no table, because its texts and spans are computed from a word count.
std::span<const RuleTable> phrase_corrections_tables() {
    // Static because the function returns a span, which only points at the vector's storage; a
    // plain local vector would be gone before a caller could read the rows.
    static const std::vector<RuleTable> tables = {
        {kAPart,
         {"", LintKind::WordChoice, 50},
         {
             {"He lives ⟦far a part⟧.",
              {lint(replace("far apart"))
                   .message("If you mean 'separated by a distance', use 'far apart'. If referring to the distance of "
                            "a piece, keep it this way.")}},
             {"⟦Apart of⟧ the plan.",
              {lint(replace("a part of"), replace("apart from"))
                   .message("Did you mean 'a part of' (a piece belonging to) or 'apart from' (except for)?")}},
             {"⟦A part from⟧ that, it works.",
              {lint(replace("apart from"), replace("a part of"))
                   .message("If you mean 'except for', use 'apart from'. If you mean 'a piece belonging to', use 'a "
                            "part of'. Keep it this way if referring to the origin of a piece.")}},
             {"It will ⟦fall a part⟧.",
              {lint(replace("fall apart"))
                   .message("'Fall apart' meaning 'collapse into pieces' or 'stop functioning' is written as two "
                            "words.")}},
             {"It fell a part.", {}},
             {"He lives far  a part.", {}},
             // A thing ordered from someone.
             {"I ordered a part from them.", {}},
         }},
        {kAWhile,
         {"When not used after a verb, spell this duration as `a while`.", LintKind::Typo, 127},
         {
             {"I stayed for ⟦awhile⟧.", {lint(replace("a while"))}},
             {"It took quite ⟦Awhile⟧.", {lint(replace("A while"))}},
             {"Awhile ago it rained.", {}},
             {"Stay awhile.", {}},
             // The noun phrase after a verb is right.
             {"I waited a while.", {}},
         }},
        {kAfterLater,
         {"Don't use `later` following `after [a period of time]`", LintKind::Redundancy, 127},
         {
             {"We met ⟦after two days later⟧.", {lint(replace("two days later"), replace("after two days"))}},
             {"We met ⟦after about two days later⟧.",
              {lint(replace("about two days later"), replace("after about two days"))}},
             {"We met two days later.", {}},
         }},
        {kFedUpWith,
         {"`Fed up of` is not accepted outside of British English.", LintKind::Usage, 127},
         {
             {"I'm fed up ⟦of⟧ waiting.", {lint(replace("with"))}},
             {"FED UP ⟦OF⟧ IT.", {lint(replace("WITH"))}},
             {"I'm fed up with waiting.", {}},
         },
         &Lexicon::real(),
         RuleArgs{Dialect::American}},
        {kFedUpWith,
         {"", LintKind::Usage, 127},
         {
             {"I'm fed up of waiting.", {}},
         },
         &Lexicon::real(),
         RuleArgs{Dialect::British}},
        {kFindFine,
         {"Did you mean `fine`?", LintKind::Typo, 63},
         {
             {"It is ⟦find⟧.", {lint(replace("fine"))}},
             {"It was ⟦FIND⟧!", {lint(replace("FINE"))}},
             {"I was find them.", {}},
             {"It is find work.", {}},
             {"it is find", {}},
             {"The goal is find out why.", {}},
         }},
        {kApartFrom,
         {"Use `from` to spell `apart from`.", LintKind::WordChoice, 50},
         {
             {"It works apart ⟦form⟧ that.", {lint(replace("from"))}},
             {"APART ⟦FORM⟧.", {lint(replace("FROM"))}},
             {"It works apart from that.", {}},
         }},
    };
    return tables;
}

namespace {

TEST(PhraseCorrections, EachRuleFlagsItsCasesAndNothingElse) {
    // A new table is picked up here without another test. The tables don't depend on each other,
    // so their order is free.
    for (const RuleTable& table : phrase_corrections_tables()) expect_table(table);
}

// Each word adds five characters counting the space before it, and the full stop makes up for the
// space the first word lacks, so the result is 5 * words long: sentence_of(41) has 205 characters.
std::string sentence_of(int words) {
    std::string text;
    for (int i = 0; i < words; ++i) text += i == 0 ? "Word" : " word";
    return text + ".";
}

TEST(PhraseCorrections, LongSentencesFlagsMoreThanFortyWords) {
    LongSentences rule;
    // Forty words is the longest sentence still accepted; with the 41-word text below, this pins
    // both sides of the limit.
    EXPECT_TRUE(rule.lint(Lexicon::real().parse(sentence_of(40))).empty());
    // Numbers are not counted.
    EXPECT_TRUE(rule.lint(Lexicon::real().parse(sentence_of(40).insert(4, " 12 34"))).empty());
    // The short sentences on both sides show that words are counted per sentence and that the span
    // leaves the neighbours out.
    const std::string text = "Short one. " + sentence_of(41) + " Another.";
    auto lints = rule.lint(Lexicon::real().parse(text));
    // An assertion, not an expectation, since the lines below index lints[0] and must not run on
    // an empty result.
    ASSERT_EQ(lints.size(), 1u);
    EXPECT_EQ(lints[0].message, "This sentence is 41 words long.");
    EXPECT_EQ(lints[0].lint_kind, LintKind::Readability);
    EXPECT_EQ(lints[0].priority, 127);
    // The rule only reports; it has no replacement text to offer.
    EXPECT_TRUE(lints[0].suggestions.empty());
    // From the first word to the full stop.
    EXPECT_EQ(lints[0].span.start, 11u);
    // "Short one. " takes 11 characters, so the span is 11 to 216, with the end exclusive: the
    // full stop is inside and the space before "Another" is not.
    EXPECT_EQ(lints[0].span.end, 11u + sentence_of(41).size());
}

}  // namespace
}  // namespace lexoran_core::testing
