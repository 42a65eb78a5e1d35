// Redundant phrases: "fellow co-", "for free of charge", "whatever that", "a handful of more".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/style/redundant_phrases.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::remove;
using testing::replace;
using testing::RuleCase;

// The class of the word after a phrase can decide a case: the noun "bottles" blocks the lint on
// "for free of charge", while the noun "people" is what allows the one on "handful of more".
const Lexicon& redundant_phrases_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"bottles", testing::noun({.is_plural = true})},
        {"people", testing::noun({.is_plural = true})},
        {"interesting", testing::adjective()},
        {"and", DictWordMetadata{.conjunction = ConjunctionData{}}},
        {"you", testing::pronoun({.is_personal = true, .is_subject = true})},
    });
    return lexicon;
}

TEST(FellowCoRedundancy, TheSeparatorAsWritten) {
    TableRule rule(linting::redundant_phrases::kFellowCoRedundancy);
    // The first suggestion drops "fellow" and keeps "co" with its hyphen, space or neither, as
    // typed. The second drops "co" together with that separator. The capital of "Fellow" stays
    // with the word and does not pass to "coworkers".
    const RuleCase cases[] = {
        {"my ⟦fellow co-founders⟧", {lint(replace("co-founders"), replace("fellow founders"))}},
        {"my ⟦fellow co founders⟧", {lint(replace("co founders"), replace("fellow founders"))}},
        {"⟦Fellow coworkers⟧", {lint(replace("coworkers"), replace("Fellow workers"))}},
        {"my fellow workers", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"Using `fellow` with `co` is redundant.", LintKind::Redundancy, 127});
}

TEST(ForFreeOfCharge, PunctuationOrAVerbAfterIt) {
    TableRule rule(linting::redundant_phrases::kForFreeOfCharge);
    // Either half of the phrase may stay, and both suggestions follow the capitals of the
    // original, so "For free of charge" also offers "Free of charge". A conjunction such as "and"
    // after the phrase lets the lint through too, but before a noun the phrase is left alone.
    const RuleCase cases[] = {
        {"It is ⟦for free of charge⟧.", {lint(replace("for free"), replace("free of charge"))}},
        {"⟦For free of charge⟧,", {lint(replace("For free"), replace("Free of charge"))}},
        {"⟦FOR FREE OF CHARGE⟧!", {lint(replace("FOR FREE"), replace("FREE OF CHARGE"))}},
        {"⟦for free of charge⟧ and", {lint(replace("for free"), replace("free of charge"))}},
        {"for free of charge bottles", {}},
        {"It is free of charge.", {}},
    };
    testing::expect_lints(rule, redundant_phrases_lexicon(), cases,
                          {"Use only either `for free` or `free of charge`", LintKind::Redundancy, 127});
}

TEST(EverPronounRelPronoun, TheSpaceAndThePronounGo) {
    TableRule rule(linting::redundant_phrases::kEverPronounRelPronoun);
    // The lint starts at the space before the pronoun; removing the pronoun alone would leave two
    // spaces in "whatever you say". In "whatever that is" the word "that" is needed and stays.
    const RuleCase cases[] = {
        {"whatever⟦ that⟧ you say", {lint(remove())}},
        {"whoever⟦ who⟧ came", {lint(remove())}},
        {"Whatever⟦ that⟧ it's worth", {lint(remove())}},
        {"whatever that is", {}},
    };
    testing::expect_lints(rule, redundant_phrases_lexicon(), cases,
                          {"The relative pronoun is not needed here.", LintKind::Redundancy, 127});
}

TEST(HandfulOfMore, OnlyBeforeANoun) {
    TableRule rule(linting::redundant_phrases::kHandfulOfMore);
    // " of" is removed with its leading space, which leaves "a handful more people". The adjective
    // "interesting" after "more" is not enough for a lint.
    const RuleCase cases[] = {
        {"a handful⟦ of⟧ more people", {lint(remove())}},
        {"a handful of more interesting", {}},
        {"a handful more people", {}},
    };
    testing::expect_lints(rule, redundant_phrases_lexicon(), cases,
                          {"Using `of` in this construction is not standard.", LintKind::Nonstandard, 127});
}

}  // namespace
}  // namespace lexoran_core
