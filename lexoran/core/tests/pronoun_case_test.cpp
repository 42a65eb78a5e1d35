// Pronoun case and order: "Me and" a name, "whom" before a finite verb, the pronoun before the
// modal after "nor", and pronouns in a row.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/pronoun_case.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// Sets the subject role and leaves the object role unset, so "I" or "he" built from it can never
// pass for an object. Words that can be both, such as "all", are written out in the lexicon
// instead.
DictWordMetadata subject() { return testing::pronoun({.is_personal = true, .is_subject = true}); }
// The mirror of subject(), for "me", "him" and "us".
DictWordMetadata object() { return testing::pronoun({.is_personal = true, .is_object = true}); }
// A determiner, since "my" and "our" stand before a noun. "his" can also stand alone, so its entry
// joins this with a possessive pronoun reading through or_.
DictWordMetadata possessive() { return testing::determiner({.is_possessive = true}); }

// Each entry gives the dictionary readings of a word and its part-of-speech tag, and the two can
// differ: "all" is a pronoun by its readings but tagged DET. "all", "myself", "another" and "one"
// lack is_personal on purpose of the cases for kMultipleSequentialPronouns; a new entry that
// should count as a personal pronoun has to set it, as subject() and object() do.
const Lexicon& pronoun_case_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"me", object(), UPOS::PRON},
        {"I", subject(), UPOS::PRON},
        {"he", subject(), UPOS::PRON},
        {"she", subject(), UPOS::PRON},
        {"we", subject(), UPOS::PRON},
        {"him", object(), UPOS::PRON},
        {"us", object(), UPOS::PRON},
        {"his", possessive().or_(testing::pronoun({.is_possessive = true})), UPOS::PRON},
        {"my", possessive(), UPOS::DET},
        {"our", possessive(), UPOS::DET},
        {"all", testing::pronoun({.is_subject = true, .is_object = true}), UPOS::DET},
        {"myself", testing::pronoun({.is_reflexive = true, .is_object = true}), UPOS::PRON},
        {"Priya", testing::noun({.is_proper = true}), UPOS::PROPN},
        {"friend", testing::noun(), UPOS::NOUN},
        {"brother", testing::noun(), UPOS::NOUN},
        {"went", testing::verb({.verb_form = VerbFormFlags::PRETERITE}), UPOS::VERB},
        {"is", testing::verb({.verb_form = VerbFormFlags::THIRD_PERSON_SINGULAR}), UPOS::AUX},
        {"wins", testing::verb({.verb_form = VerbFormFlags::THIRD_PERSON_SINGULAR}), UPOS::VERB},
        {"go", testing::verb({.verb_form = VerbFormFlags::LEMMA}), UPOS::VERB},
        {"gave", testing::verb({.verb_form = VerbFormFlags::PRETERITE}), UPOS::VERB},
        {"book", testing::noun(), UPOS::NOUN},
        {"to", DictWordMetadata{.preposition = true}, UPOS::ADP},
        {"agree", testing::verb({.verb_form = VerbFormFlags::LEMMA}), UPOS::VERB},
        {"another", testing::pronoun({.is_subject = true, .is_object = true}), UPOS::DET},
        {"one", testing::pronoun({.is_subject = true, .is_object = true}), UPOS::NUM},
    });
    return lexicon;
}

// The lint covers all three words, because the fix reorders them and changes the pronoun: "me and
// Priya" becomes "Priya and I". After "He saw" the same words are an object and stay. "Me and my
// friend" stays as well, since a name has to follow "and".
TEST(SubjectPronoun, MeAndANameOpeningTheChunk) {
    TableRule rule(linting::pronoun_case::kSubjectPronoun);
    const RuleCase cases[] = {
        {"⟦Me and Priya⟧ went home.", {lint(replace("Priya and I"))}},
        {"Yesterday, ⟦me and Priya⟧ left.", {lint(replace("Priya and I"))}},
        {"He saw me and Priya.", {}},
        {"Me and my friend went home.", {}},
    };
    testing::expect_lints(rule, pronoun_case_lexicon(), cases,
                          {"Put the other person first and use `I` in this compound subject.", LintKind::Grammar, 31});
}

// The word after "whom" decides. "is" and "wins" are third person singular and "will" is a modal,
// so "whom" must be their subject; "go" is a bare lemma here and proves nothing. A preposition
// before it, as in "of whom" or "to whom", cancels the lint, and in "whom you saw" the verb
// already has the subject "you". The ending is kept: "Whomsoever" gives "Whosoever".
TEST(WhomSubjectOfVerb, WhomBeforeAFiniteVerbOrAModal) {
    TableRule rule(linting::pronoun_case::kWhomSubjectOfVerb);
    const RuleCase cases[] = {
        {"⟦whom⟧ is coming", {lint(replace("who"))}},
        {"⟦Whom⟧ will decide", {lint(replace("Who"))}},
        {"⟦whomever⟧ wins", {lint(replace("whoever"))}},
        {"⟦Whomsoever⟧ wins", {lint(replace("Whosoever"))}},
        {"each of whom is here", {}},
        {"many of whom will go", {}},
        {"most of whom went home", {}},
        {"to whom is it sent", {}},
        {"whom you saw", {}},
        {"whom go", {}},
    };
    testing::expect_lints(rule, pronoun_case_lexicon(), cases,
                          {"“Whom” is used for the object of a verb and “who” is used for the subject of a verb.",
                           LintKind::Grammar, 127});
}

// The lint spans pronoun and modal together, so one replacement can swap them: "he will" becomes
// "will he". An earlier "neither" cancels it, because "neither he nor she will go" joins two
// subjects and needs no inversion.
TEST(NorModalPronoun, TheModalComesFirst) {
    TableRule rule(linting::pronoun_case::kNorModalPronoun);
    const RuleCase cases[] = {
        {"nor ⟦I can⟧ go", {lint(replace("can I"))}},
        {"nor ⟦he will⟧ go", {lint(replace("will he"))}},
        {"Nor ⟦HE WILL⟧ go", {lint(replace("WILL HE"))}},
        {"neither he nor she will go", {}},
        {"neither my brother nor I can go", {}},
    };
    testing::expect_lints(rule, pronoun_case_lexicon(), cases,
                          {"After `nor`, the modal verb should come before the pronoun.", LintKind::Grammar, 127});
}

TEST(MultipleSequentialPronouns, PronounsSideBySide) {
    TableRule rule(linting::pronoun_case::kMultipleSequentialPronouns);
    const RuleCase cases[] = {
        {"⟦I me⟧", {lint(replace("I"), replace("me"))}},
        {"⟦I me my⟧", {lint()}},
        {"gave him his book", {}},
        {"our US office", {}},
        {"⟦our us⟧", {lint(replace("our"), replace("us"))}},
        // A quantifier or a reflexive after the pronoun stresses it.
        {"We all agree.", {}},
        {"I myself went.", {}},
        // Indefinite pronouns are not personal ones.
        {"give me another one", {}},
    };
    testing::expect_lints(rule, pronoun_case_lexicon(), cases,
                          {"There are too many personal pronouns in sequence here.", LintKind::Repetition, 63});
}

}  // namespace
}  // namespace lexoran_core
