// Idiom corrections: the wrong word of a set idiom, the neighbours that make it correct, and
// the verb forms each idiom takes.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/style/idioms.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// A small hand-made lexicon fixes the word classes that the rules for the foot, war and fame
// idioms are tested with. The other tests in this file use Lexicon::real().
const Lexicon& idioms_lexicon() {
    // Only the listed words have an entry. "Shot", "went" and "claim" have none, so the lints
    // expected for them must come out without one. The reflexive pronouns carry a number as well:
    // "himself" and "herself" are singular, "themselves" is plural.
    static const Lexicon lexicon = Lexicon::fixture({
        {"himself", testing::pronoun({.is_singular = true, .is_reflexive = true})},
        {"herself", testing::pronoun({.is_singular = true, .is_reflexive = true})},
        {"themselves", testing::pronoun({.is_plural = true, .is_reflexive = true})},
        {"in", DictWordMetadata{.preposition = true}},
        {"on", DictWordMetadata{.preposition = true}},
        {"at", DictWordMetadata{.preposition = true}},
        {"for", DictWordMetadata{.preposition = true}},
        {"to", DictWordMetadata{.preposition = true}},
        {"the", testing::determiner()},
        {"their", testing::determiner()},
        {"a", testing::determiner()},
        {"feet", testing::noun({.is_plural = true})},
        {"foot", testing::noun({.is_singular = true})},
        {"leg", testing::noun({.is_singular = true})},
        {"fortune", testing::noun()},
        {"and", DictWordMetadata{.conjunction = ConjunctionData{}}},
    });
    return lexicon;
}

// The replacement is fixed text: even "HAT" in an all-capitals sentence becomes "head", not
// "HEAD".
TEST(NailOnTheHead, TheWrongLastWordBecomesHeadInLowerCase) {
    TableRule rule(linting::idioms::kNailOnTheHead);
    // The second text has no full stop, so the match must also work when the idiom ends the input.
    const RuleCase cases[] = {
        {"You hit the nail on the ⟦hat⟧.", {lint(replace("head"))}},
        {"HIT THE NAIL ON THE ⟦HAT⟧", {lint(replace("head"))}},
        {"You hit the nail on the head.", {}},
    };
    // The message, kind and number given here hold for each flagged case that sets no message of
    // its own.
    testing::expect_lints(rule, Lexicon::real(), cases, {"Did you mean `head`?", LintKind::Miscellaneous, 45});
}

// The lint covers the whole phrase from the preposition on, because the preposition, the
// determiner and the body word can each be wrong.
TEST(ShootOneselfInTheFoot, TheBodyWordAndThePreposition) {
    TableRule rule(linting::idioms::kShootOneselfInTheFoot);
    // "In the leg" has the wrong body word and "on the foot" the wrong preposition; both become
    // "in the foot". "In their feet" is wrong only in "their", so it also offers the plural "in
    // the feet", after the singular. "In the feet" itself is accepted.
    const RuleCase cases[] = {
        {"He shot himself ⟦in the leg⟧.", {lint(replace("in the foot"))}},
        {"They shot themselves ⟦in their feet⟧.", {lint(replace("in the foot"), replace("in the feet"))}},
        {"He shot himself ⟦on the foot⟧.", {lint(replace("in the foot"))}},
        {"They shot themselves in the feet.", {}},
        {"She shot herself in the foot.", {}},
    };
    testing::expect_lints(rule, idioms_lexicon(), cases,
                          {"The standard idiom is 'shoot oneself in the foot'.", LintKind::Miscellaneous, 50});
}

// Here the replacement does follow the flagged word: "OUT" becomes "LOOSE" and "out" becomes
// "loose".
TEST(AllHellBreakLoose, EveryVerbForm) {
    TableRule rule(linting::idioms::kAllHellBreakLoose);
    const RuleCase cases[] = {
        {"All hell broke ⟦out⟧.", {lint(replace("loose"))}},
        {"ALL HELL BREAKS ⟦OUT⟧", {lint(replace("LOOSE"))}},
        {"All hell broke loose.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"The correct idiom is `all hell breaks loose`.", LintKind::Eggcorn, 127});
}

// Only the flagged words set the case of the replacement. In "Had ⟦another think coming⟧" the
// capital belongs to "Had", which is outside the lint, so the suggestion stays in lower case; with
// "ANOTHER THINK COMING" it is all capitals.
TEST(AnotherThingComing, TheCaseOfTheWholeMatch) {
    TableRule rule(linting::idioms::kAnotherThingComing);
    const RuleCase cases[] = {
        {"You have ⟦another think coming⟧.", {lint(replace("another thing coming"))}},
        {"You've got ⟦another think coming⟧.", {lint(replace("another thing coming"))}},
        {"HAD ⟦ANOTHER THINK COMING⟧", {lint(replace("ANOTHER THING COMING"))}},
        {"Had ⟦another think coming⟧", {lint(replace("another thing coming"))}},
        {"You have another thing coming.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"Corrects `another think coming` to `another thing coming`", LintKind::WordChoice, 63});
}

// The wrong preposition is quoted in the message, so the text depends on the match: "went for war"
// must say `for`.
TEST(GoToWar, TheMessageNamesThePrepositionUsed) {
    TableRule rule(linting::idioms::kGoToWar);
    const RuleCase cases[] = {
        {"We will go ⟦at⟧ war.", {lint(replace("to"))}},
        {"They went ⟦for⟧ war.", {lint(replace("to")).message("Use `to` instead of `for`.")}},
        {"They went to war.", {}},
    };
    // This message names `at` and fits only the first case; the second one overrides it.
    testing::expect_lints(rule, idioms_lexicon(), cases, {"Use `to` instead of `at`.", LintKind::Usage, 127});
}

// Two neighbours keep "for" correct: a form of "make" before the claim, with or without "a", and
// "and fortune" after "fame".
TEST(ClaimToFame, MakingAClaimAndFameAndFortune) {
    TableRule rule(linting::idioms::kClaimToFame);
    // The two texts about fortune differ only in one capital. With "and" the phrase is left alone,
    // but with "And" it is flagged, so the exclusion depends on the case as written.
    const RuleCase cases[] = {
        {"His claim ⟦for⟧ fame was short.", {lint(replace("to"))}},
        {"their claim ⟦for⟧ fame And fortune", {lint(replace("to"))}},
        {"He made a claim for fame.", {}},
        {"He made claim for fame.", {}},
        {"their claim for fame and fortune", {}},
    };
    testing::expect_lints(rule, idioms_lexicon(), cases,
                          {"The correct idiom is `claim to fame`.", LintKind::Eggcorn, 127});
}

// "Through" can stand for either tense, so both are offered, each with the capital of the flagged
// word.
TEST(ThrowAway, BothTenses) {
    TableRule rule(linting::idioms::kThrowAway);
    // Without "away" after it, "through" is an ordinary preposition and must not be touched.
    const RuleCase cases[] = {
        {"⟦Through⟧ away the box.", {lint(replace("Throw"), replace("Threw"))}},
        {"We went through the box.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"Use `throw away` or `threw away`, depending on the tense you need.", LintKind::Typo, 60});
}

// "For which" opens a relative clause and is left alone.
TEST(ThePointFor, ARelativeClauseKeepsFor) {
    TableRule rule(linting::idioms::kThePointFor);
    // The second case ends right after "for", so the rule must not need a word behind it.
    const RuleCase cases[] = {
        {"What's the point ⟦for⟧ it?", {lint(replace("of"))}},
        {"what is the point ⟦for⟧?", {lint(replace("of"))}},
        {"This is the point for which we came.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"Did you mean `the point of`?", LintKind::Usage, 127});
}

}  // namespace
}  // namespace lexoran_core
