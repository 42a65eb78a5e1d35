// "have" where a progressive needs "be", and a doubled form of "be".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/be_progressive.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::insert_after;
using testing::Lexicon;
using testing::lint;
using testing::remove;
using testing::replace;
using testing::RuleCase;

using testing::verb_form;

// Checks two table rules, one for "have" before a progressive and one for a repeated form of "be",
// first on a small hand-made lexicon and then on the real one. In each case ⟦ and ⟧ mark the
// flagged text, followed by the expected fixes in order; an empty list means no finding. The
// fixture sets word classes and verb forms by hand, so its tests do not hang on what the real
// dictionary holds.
const Lexicon& be_progressive_lexicon() {
    // "meeting" can be a progressive or a noun while "swimming" is a progressive only, so the
    // cases with a noun after the -ing word cover both sorts of entry.
    static const Lexicon lexicon = Lexicon::fixture({
        {"I", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"it", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"it's", testing::pronoun(), UPOS::PRON},
        {"she's", testing::pronoun(), UPOS::PRON},
        {"going", verb_form(VerbFormFlags::PROGRESSIVE), UPOS::VERB},
        {"swimming", verb_form(VerbFormFlags::PROGRESSIVE), UPOS::VERB},
        {"meeting", verb_form(VerbFormFlags::PROGRESSIVE).or_(testing::noun()), UPOS::VERB},
        {"gone", verb_form(VerbFormFlags::PAST_PARTICIPLE), UPOS::VERB},
        {"home", testing::noun().or_(testing::adverb()), UPOS::ADV},
        {"lessons", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"rooms", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"is", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::AUX},
        {"was", verb_form(VerbFormFlags::PRETERITE), UPOS::AUX},
        {"were", verb_form(VerbFormFlags::PRETERITE), UPOS::AUX},
        {"being", verb_form(VerbFormFlags::PROGRESSIVE), UPOS::AUX},
        {"been", verb_form(VerbFormFlags::PAST_PARTICIPLE), UPOS::AUX},
        {"be", verb_form(VerbFormFlags::LEMMA), UPOS::AUX},
        {"Tom's", testing::noun({.is_proper = true, .is_possessive = true}), UPOS::PROPN},
        {"late", testing::adjective(), UPOS::ADJ},
    });
    return lexicon;
}

TEST(ProgressiveNeedsBe, HaveBeforeAProgressive) {
    TableRule rule(linting::be_progressive::kProgressiveNeedsBe);
    const RuleCase cases[] = {
        {"⟦I have⟧ going home.", {lint(replace("I'm"), insert_after(" been"))}},
        {"⟦They've⟧ going.", {lint(replace("They're"), insert_after(" been"))}},
        {"⟦we've⟧ going.", {lint(replace("we're"), insert_after(" been"))}},
        {"⟦Youve⟧ going.", {lint(replace("You're"), insert_after(" been"))}},
        {"⟦Ive⟧ going.", {lint(replace("I'm"), insert_after(" been"))}},
        {"I have gone home.", {}},
        // The -ing word describes the noun after it.
        {"I have swimming lessons.", {}},
        {"We have meeting rooms.", {}},
    };
    testing::expect_lints(rule, be_progressive_lexicon(), cases,
                          {"Use present progressive (`…'re/…'m …`) or present perfect progressive (`… have been "
                           "…`/`…'ve been …`) instead of `… have …ing` or `…'ve …ing`.",
                           LintKind::WordChoice, 31});
}

TEST(SingleBe, TheSecondFormOfBe) {
    TableRule rule(linting::be_progressive::kSingleBe);
    // The mark takes in the whitespace before the second form, so removal turns "It is is late."
    // into "It is late." with a single space left. Two different forms in a row, such as "was
    // were" or "is being", are not a repetition, and the 's of a possessive noun does not count as
    // "is".
    const RuleCase cases[] = {
        {"It is⟦ is⟧ late.", {lint(remove())}},
        {"It's⟦ is⟧ late.", {lint(remove())}},
        {"There's⟦ is⟧ more.", {lint(remove())}},
        // Both whitespace tokens go with the repeated word.
        {"It is⟦ \n is⟧ late.", {lint(remove())}},
        {"Let's be late.", {}},
        {"Tom's is late.", {}},
        {"It was were late.", {}},
        {"It is being late.", {}},
        {"She's been late.", {}},
    };
    testing::expect_lints(rule, be_progressive_lexicon(), cases,
                          {"Drop the repeated verb form so only one instance of `be` remains.", LintKind::Grammar,
                           31});
}

TEST(BeProgressive, OnTheRealLexicon) {
    TableRule progressive(linting::be_progressive::kProgressiveNeedsBe);
    // The same sentence shapes as with the fixture, now with the real entries deciding what is a
    // progressive and what is a noun.
    const RuleCase progressives[] = {
        {"⟦I have⟧ going home.", {lint(replace("I'm"), insert_after(" been"))}},
        {"I have swimming lessons on Monday.", {}},
        {"We have meeting rooms upstairs.", {}},
    };
    testing::expect_lints(progressive, Lexicon::real(), progressives,
                          {"Use present progressive (`…'re/…'m …`) or present perfect progressive (`… have been "
                           "…`/`…'ve been …`) instead of `… have …ing` or `…'ve …ing`.",
                           LintKind::WordChoice, 31});
    TableRule single(linting::be_progressive::kSingleBe);
    // The second text holds three sentences that each put a different form after the first verb,
    // and none of them may be flagged.
    const RuleCase singles[] = {
        {"It is⟦ is⟧ late.", {lint(remove())}},
        {"She's been here. It is being fixed. Let's be careful.", {}},
    };
    testing::expect_lints(single, Lexicon::real(), singles,
                          {"Drop the repeated verb form so only one instance of `be` remains.", LintKind::Grammar,
                           31});
}

}  // namespace
}  // namespace lexoran_core
