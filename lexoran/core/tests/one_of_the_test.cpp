// Number fixed by a phrase: the plural after "one of the" (its candidates, what ends the match,
// what cancels it) and the compounds pluralised on their first noun.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/one_of_the.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::RuleArgs;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace one_of_the_rows = linting::one_of_the;

using testing::singular;
using testing::plural;

// Runs two table rules over short sentences and compares every lint with what the sentence
// expects: double brackets enclose the text to be reported, and an empty list means the rule must
// stay silent. The small word list declared here serves both as the rule's dictionary and as the
// lexicon given to `expect_lints`, so a word missing from it is unknown to both. Later tests use
// the real lexicon, and the last one feeds broken text to both rules and checks only where their
// spans lie.
const Lexicon& one_of_the_lexicon() {
    // Some entries are ambiguous on purpose. "two" is tagged as a singular noun and "major" as
    // adjective or singular noun, yet neither may be reported. "zorb" has no plural here, and
    // "zorbles" is absent altogether. Adding either plural would change what its case tests.
    static const Lexicon lexicon = Lexicon::fixture({
        {"best", testing::adjective()}, {"student", singular()}, {"students", plural()},
        {"city", singular()}, {"cities", plural()}, {"knife", singular()}, {"knives", plural()},
        {"most", testing::adverb()}, {"important", testing::adjective()}, {"thing", singular()},
        {"things", plural()}, {"team", singular()}, {"members", plural()}, {"state", singular()},
        {"zorb", singular()}, {"first", testing::adjective()}, {"running", testing::noun().or_(testing::verb({.verb_form = VerbFormFlags::PROGRESSIVE}))},
        {"box", singular()}, {"boxes", plural()}, {"two", singular()}, {"senior", testing::adjective()},
        {"major", testing::adjective().or_(singular())},
    });
    return lexicon;
}

TEST(OneOfTheSingular, PluralAfterOneOfThe) {
    TableRule rule(one_of_the_rows::kOneOfTheSingular, RuleArgs{.dictionary = one_of_the_lexicon().dictionary()});
    // What follows the noun decides the result: "city" before a full stop is reported, but "state"
    // before a hyphen or a comma is not. In "students team" the plural already satisfies the
    // phrase, so the singular after it draws nothing. "BOX" shows that the suggestion takes over
    // the capitals of the text.
    const RuleCase cases[] = {
        {"She is one of the best ⟦student⟧.", {lint(replace("students"))}},
        {"It is one of the ⟦BOX⟧.", {lint(replace("BOXES"))}},
        {"It is one of the ⟦city⟧.", {lint(replace("cities"))}},
        {"It is one of the ⟦knife⟧.", {lint(replace("knives"))}},
        {"It is one of the most important ⟦thing⟧.", {lint(replace("things"))}},
        // No plural the dictionary knows: the lint alone.
        {"It is one of the ⟦zorb⟧.", {lint()}},
        {"She is one of the students.", {}},
        {"She is one of the students team.", {}},
        {"It is one of the state-run firms.", {}},
        {"It is one of the state, they say.", {}},
        {"It is one of the first.", {}},
        {"It is one of the running.", {}},
        // A number word, and a head noun the dictionary cannot place.
        {"He is one of the two senior members.", {}},
        {"It is one of the major zorbles.", {}},
    };
    testing::expect_lints(rule, one_of_the_lexicon(), cases,
                          {"The construction `one of the ...` should use a plural noun.", LintKind::Usage, 127});
}

TEST(PluralWrongWordOfPhrase, PluralOnTheFirstNoun) {
    TableRule rule(one_of_the_rows::kPluralWrongWordOfPhrase);
    // The fix rewrites the whole phrase, moving the plural to the first noun: "Point-of-views"
    // becomes "Points-of-view" with its hyphens and capital kept, while the mixed separators of
    // "flash in-the pans" come out as spaces. When the first noun is already plural, as in "rules
    // of thumbs", only the last one changes.
    const RuleCase cases[] = {
        {"It is a ⟦rule of thumbs⟧.", {lint(replace("rules of thumb"))}},
        {"These ⟦rules of thumbs⟧ help.", {lint(replace("rules of thumb"))}},
        {"From my ⟦Point-of-views⟧.", {lint(replace("Points-of-view"))}},
        {"A ⟦flash in-the pans⟧.", {lint(replace("flashes in the pan"))}},
        {"The ⟦bodies in whites⟧.", {lint(replace("bodies in white"))}},
        {"Ten ⟦lines of codes⟧.", {lint(replace("lines of code"))}},
        {"The ⟦part of speeches⟧.", {lint(replace("parts of speech"))}},
        {"A rule of thumb, two rules of thumb and points of view.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"This phrase is pluralized on the main noun, not on the last noun.", LintKind::Usage, 127});
}

TEST(OneOfTheSingular, OnTheRealLexicon) {
    TableRule rule(one_of_the_rows::kOneOfTheSingular, RuleArgs{.dictionary = Lexicon::real().dictionary()});
    // In the last sentence "popular open source" stands between the phrase and its plural
    // "projects", and none of those words may be reported as the noun.
    const RuleCase cases[] = {
        {"She is one of the best ⟦student⟧.", {lint(replace("students"))}},
        {"She is one of the best students in the class.", {}},
        {"It is one of the most popular open source projects.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"The construction `one of the ...` should use a plural noun.", LintKind::Usage, 127});
}

TEST(OneOfTheSingular, BadInput) {
    TableRule one(one_of_the_rows::kOneOfTheSingular, RuleArgs{.dictionary = Lexicon::real().dictionary()});
    TableRule compound(one_of_the_rows::kPluralWrongWordOfPhrase);
    const std::string long_word(5000, 'a');
    // These are the phrase cut off at the end of the text, a paragraph break inside it, and
    // characters that take several bytes in UTF-8 but count once in the source.
    for (const std::string& text : {std::string(), std::string("one of the"), std::string("one of the \n\n city"),
                                    std::string("rule of"), std::string("😀 one of the 中文 city 中"),
                                    "one of the " + long_word}) {
        SCOPED_TRACE(text);
        Document document = Lexicon::real().parse(text);
        for (linting::Linter* rule : {static_cast<linting::Linter*>(&one), static_cast<linting::Linter*>(&compound)}) {
            // No number of lints is asserted, so a rule may report something or nothing here.
            for (const auto& found : rule->lint(document)) {
                EXPECT_LE(found.span.end, document.source().size());
                // Together with the check above, this puts the start inside the text too and
                // rejects empty spans.
                EXPECT_LT(found.span.start, found.span.end);
            }
        }
    }
}

}  // namespace
}  // namespace lexoran_core
