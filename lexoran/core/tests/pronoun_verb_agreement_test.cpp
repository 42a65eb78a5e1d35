// Pronoun and verb agreement: the agreeing forms of any verb (built, then kept only where the
// dictionary knows them), the context that cancels a lint, the be-form table row by row, "I are",
// "you r", "Has we" and "new" for "knew".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/pronoun_verb_agreement.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::RuleArgs;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace pronoun_verb_agreement_rows = linting::pronoun_verb_agreement;

// Singular is derived from plural, so a pronoun built here is exactly one of the two. "you" is
// both, so the lexicon writes it out with neither flag set. The subject role is fixed, and object
// is passed as true just for "it": that is why "It go." is left alone while "He go" is flagged,
// since "it" may be the object in "make it go".
DictWordMetadata person(Person p, bool plural, bool object) {
    return testing::pronoun({.is_personal = true, .is_singular = !plural, .is_plural = plural, .person = p,
                             .is_subject = true, .is_object = object});
}
using testing::verb_form;
// Marks the word as an auxiliary on top of its forms. "are" and "aren't" pass an empty set of
// forms, so a rule cannot take them for a lemma or a third person singular and has to know them by
// the word itself.
DictWordMetadata auxiliary(VerbFormFlags forms) { return testing::verb({.is_auxiliary = true, .verb_form = forms}); }

// These entries also decide which suggestions can appear. "goes" and "tries" are listed, so they
// survive the dictionary check; "blick" has no partner entry, so its lint has no replacement. The
// trailing true on "those" is the one thing that sets its entry apart from "these", and the
// kPronounInflectionBe cases rely on it: "Even those they is late." is flagged and the same text
// with "these" is not. "win" and "wins" are nouns as well as verbs for the cases after "lose" and
// "see".
const Lexicon& pronoun_verb_agreement_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"I", person(Person::First, false, false), UPOS::PRON},
        {"you", testing::pronoun({.is_personal = true, .person = Person::Second, .is_subject = true,
                                  .is_object = true}),
         UPOS::PRON},
        {"we", person(Person::First, true, false), UPOS::PRON},
        {"they", person(Person::Third, true, false), UPOS::PRON},
        {"he", person(Person::Third, false, false), UPOS::PRON},
        {"she", person(Person::Third, false, false), UPOS::PRON},
        {"it", person(Person::Third, false, true), UPOS::PRON},
        {"go", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"goes", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::VERB},
        {"try", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"tries", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::VERB},
        {"have", auxiliary(VerbFormFlags::LEMMA), UPOS::AUX},
        {"has", auxiliary(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::AUX},
        {"must", auxiliary(VerbFormFlags::LEMMA), UPOS::AUX},
        {"does", auxiliary(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::AUX},
        {"don't", auxiliary(VerbFormFlags::LEMMA), UPOS::AUX},
        {"doesn't", auxiliary(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::AUX},
        {"blick", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"wins", testing::noun({.is_plural = true}).or_(verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR)), UPOS::VERB},
        {"win", testing::noun().or_(verb_form(VerbFormFlags::LEMMA)), UPOS::VERB},
        {"lose", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"see", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"for", DictWordMetadata{.preposition = true}, UPOS::ADP},
        {"up", DictWordMetadata{.preposition = true}, UPOS::ADP},
        {"suggest", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"are", auxiliary(VerbFormFlags{}), UPOS::AUX},
        {"is", auxiliary(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::AUX},
        {"was", auxiliary(VerbFormFlags::PRETERITE), UPOS::AUX},
        {"were", auxiliary(VerbFormFlags::PRETERITE), UPOS::AUX},
        {"aren't", auxiliary(VerbFormFlags{}), UPOS::AUX},
        {"isn't", auxiliary(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::AUX},
        {"nice", testing::adjective(), UPOS::ADJ},
        {"people", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"tired", testing::adjective(), UPOS::ADJ},
        {"also", testing::adverb(), UPOS::ADV},
        {"those", testing::pronoun({.is_plural = true, .person = Person::Third}), UPOS::PRON, true},
        {"these", testing::pronoun({.is_plural = true, .person = Person::Third}), UPOS::PRON},
        {"and", {}, UPOS::CCONJ},
        {"so", testing::adverb(), UPOS::ADV},
        {"if", {}, UPOS::SCONJ},
        {"late", testing::adjective(), UPOS::ADJ},
        {"always", testing::adverb({.is_frequency = true}), UPOS::ADV},
        {"new", testing::adjective(), UPOS::ADJ},
        {"his", testing::pronoun({.is_possessive = true}).or_(testing::determiner({.is_possessive = true})),
         UPOS::PRON},
        {"nothing", testing::pronoun(), UPOS::PRON},
        {"something", testing::pronoun(), UPOS::PRON},
        {"that", testing::pronoun({.is_singular = true, .person = Person::Third}), UPOS::PRON},
        {"he'll", person(Person::Third, false, false), UPOS::PRON},
        {"she'd", person(Person::Third, false, false), UPOS::PRON},
        {"it's", person(Person::Third, false, false), UPOS::PRON},
        {"they're", person(Person::Third, true, false), UPOS::PRON},
        {"tail", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"make", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"wagged", verb_form(VerbFormFlags::PAST), UPOS::VERB},
    });
    return lexicon;
}

// Follows a verb from pronoun to suggestion: "He go" needs a third person form, "goes" is built,
// found in the dictionary and offered. "They has" goes the other way and gives "have". lint()
// without a replacement still demands a flagged span, as for "TRY", where the upper-case "Y"
// yields no "ies" form, although "TRIES" does lead back to "TRY".
TEST(PronounVerbAgreement, FormsThatAgreeWithThePronoun) {
    // The rule must look words up in the dictionary of the lexicon that parses the cases. With
    // another one, a form such as "blicks" or "goes" might be kept or dropped regardless of the
    // entries above.
    TableRule rule(pronoun_verb_agreement_rows::kPronounVerbAgreement, RuleArgs{.dictionary = pronoun_verb_agreement_lexicon().dictionary()});
    // The apostrophe is carried over as typed, so curly "don’t" gives curly "doesn’t". "It don't"
    // is flagged even though "It go." is not, because the object reading that excuses a base form
    // does not excuse the negated auxiliary.
    const RuleCase cases[] = {
        {"He ⟦go⟧ to school.", {lint(replace("goes"))}},
        {"She ⟦try⟧ hard.", {lint(replace("tries"))}},
        // Only a lower-case "y" gives the "ies" form.
        {"SHE ⟦TRY⟧ HARD.", {lint()}},
        {"He ⟦have⟧ a car.", {lint(replace("has"))}},
        {"It ⟦don't⟧ work.", {lint(replace("doesn't"))}},
        {"It ⟦don’t⟧ work.", {lint(replace("doesn’t"))}},
        {"They ⟦has⟧ a car.", {lint(replace("have"))}},
        {"I ⟦goes⟧ home.", {lint(replace("go"))}},
        {"We ⟦TRIES⟧.", {lint(replace("TRY"))}},
        // No form the dictionary knows: the lint stands without a suggestion.
        {"He ⟦blick⟧ it.", {lint()}},
        // An auxiliary outside do and have, and "it" (also an object) before a base form.
        {"He must go.", {}},
        {"It go.", {}},
        // An auxiliary or a subjunctive before "he" or "she".
        {"Does he go?", {}},
        {"I suggest that he go.", {}},
        {"She try of it.", {}},
        // A preposition before the pronoun, except "up".
        {"It is for we goes.", {}},
        {"Up they ⟦goes⟧.", {lint(replace("go"))}},
        // A contraction holds its own verb.
        {"He'll go, she’d try and it's tail wagged.", {}},
        // After "lose" and the like, a verb that is also a noun is the object's noun.
        {"We lose they wins.", {}},
        {"We see they ⟦wins⟧.", {lint(replace("win"))}},
    };
    testing::expect_lints(rule, pronoun_verb_agreement_lexicon(), cases,
                          {"The form of the verb must agree in grammatical number with the pronoun.",
                           LintKind::Agreement, 127});
}

// Each wrong form of "be" has one fixed partner, such as "are" and "is" or "isn't" and "aren't",
// so this rule is built without a dictionary. What varies by row is where in the chunk the pronoun
// may stand.
TEST(PronounInflectionBe, EachRowOfTheTable) {
    TableRule rule(pronoun_verb_agreement_rows::kPronounInflectionBe);
    const RuleCase cases[] = {
        // Third person singular with "are": at the start of a chunk, or before no noun phrase.
        {"He ⟦are⟧ nice people.", {lint(replace("is"))}},
        {"So he are nice people.", {}},
        {"So he ⟦are⟧ tired.", {lint(replace("is"))}},
        {"He also ⟦are⟧ tired.", {lint(replace("is"))}},
        {"He ⟦aren't⟧ here.", {lint(replace("isn't"))}},
        // Third person plural with "is": first in the chunk, or after a noun-phrase member.
        {"They ⟦is⟧ late.", {lint(replace("are"))}},
        {"THEY ⟦IS⟧ LATE.", {lint(replace("ARE"))}},
        {"They is.", {}},
        {"Even those they ⟦is⟧ late.", {lint(replace("are"))}},
        {"Even these they is late.", {}},
        {"So they ⟦isn’t⟧ late.", {lint(replace("aren’t"))}},
        // "we was" anywhere; "you was" and "I were" only first in the chunk.
        {"So we ⟦was⟧ late.", {lint(replace("were"))}},
        {"You ⟦was⟧ late.", {lint(replace("were"))}},
        {"So you was late.", {}},
        {"I ⟦were⟧ late.", {lint(replace("was"))}},
        {"So if I were late.", {}},
        // The relative "that" takes the number of the noun before it.
        {"It lists files that are late.", {}},
    };
    testing::expect_lints(rule, pronoun_verb_agreement_lexicon(), cases,
                          {"Make the verb agree with its subject.", LintKind::Agreement, 30});
}

// Four small rules, each with its own rule object, cases and expected message, so a failure in one
// block does not depend on the others.
TEST(PronounVerbAgreement, IAreYouRHasWeAndNew) {
    TableRule i_am(pronoun_verb_agreement_rows::kIAmAgreement);
    // Flags both words, not just the verb, and replaces them together. After "You and", the "I" is
    // part of a plural subject and "are" is right.
    const RuleCase i_are[] = {
        {"⟦I are⟧ happy.", {lint(replace("I am"))}},
        {"So ⟦I are⟧ happy.", {lint(replace("I am"))}},
        {"⟦I ARE⟧ HAPPY.", {lint(replace("I AM"))}},
        {"You and I are happy.", {}},
    };
    testing::expect_lints(i_am, pronoun_verb_agreement_lexicon(), i_are,
                          {"The first-person singular pronoun `I` requires the verb form `am`; `are` belongs to "
                           "second-person or plural contexts.",
                           LintKind::Agreement, 31});

    TableRule are(pronoun_verb_agreement_rows::kPronounAre);
    const RuleCase you_r[] = {
        {"So ⟦you r⟧ late.", {lint(replace("you are"), replace("you're"))}},
        {"⟦THEY R⟧ LATE.", {lint(replace("THEY ARE"), replace("THEY'RE"))}},
        {"⟦We R⟧ late.", {lint(replace("We ARE"), replace("We'RE"))}},
        {"I r late.", {}},
    };
    testing::expect_lints(are, pronoun_verb_agreement_lexicon(), you_r,
                          {"Use the full verb or the contraction after this pronoun.", LintKind::WordChoice, 40});

    TableRule have(pronoun_verb_agreement_rows::kHavePronoun);
    // Marks "has" alone, because the pronoun after it stays as it is. The match must open the
    // text: "So has we finished?" is left alone, as is "Has he finished?", which agrees.
    const RuleCase has_we[] = {
        {"⟦Has⟧ we finished?", {lint(replace("Have"))}},
        {"⟦has⟧ I finished?", {lint(replace("have"))}},
        {"Has he finished?", {}},
        {"So has we finished?", {}},
    };
    testing::expect_lints(have, pronoun_verb_agreement_lexicon(), has_we,
                          {"Use `have` with first-person singular or plural pronouns.", LintKind::Agreement, 31});

    TableRule knew(pronoun_verb_agreement_rows::kPronounKnew);
    // "new" is suspect when a subject pronoun comes before it, with an adverb such as "always"
    // allowed between them. The unflagged texts show what cancels that: an indefinite pronoun, a
    // possessive, a contraction that already holds a verb, or a verb before the pronoun.
    const RuleCase new_for_knew[] = {
        {"They always ⟦new⟧ it.", {lint(replace("knew"))}},
        {"I ⟦NEW⟧ it.", {lint(replace("KNEW"))}},
        {"It is nothing new.", {}},
        {"It is something new.", {}},
        {"It is his new car.", {}},
        {"It's new, and they're new too.", {}},
        // After a verb the pronoun is an object or an inverted subject.
        {"Are you new here?", {}},
        {"Make it new.", {}},
    };
    testing::expect_lints(knew, pronoun_verb_agreement_lexicon(), new_for_knew,
                          {"Did you mean “knew” (the past tense of “know”)?", LintKind::WordChoice, 31});
}

// Repeats the main cases where words carry their full set of readings. "She sort of agreed." shows
// the need: "sort" can be a verb in its base form, which would look like "She go", and the
// following "of" is what stops the lint.
TEST(PronounVerbAgreement, OnTheRealLexicon) {
    // As with the fixture, the dictionary for checking built forms comes from the same lexicon
    // that parses the texts.
    TableRule agreement(pronoun_verb_agreement_rows::kPronounVerbAgreement, RuleArgs{.dictionary = Lexicon::real().dictionary()});
    const RuleCase agreements[] = {
        {"He ⟦go⟧ to school.", {lint(replace("goes"))}},
        {"She ⟦have⟧ two brothers.", {lint(replace("has"))}},
        {"They ⟦has⟧ a car.", {lint(replace("have"))}},
        {"Does he go?", {}},
        {"I suggest that he go.", {}},
        {"He goes to school and she has a car.", {}},
        {"She sort of agreed.", {}},
    };
    testing::expect_lints(agreement, Lexicon::real(), agreements,
                          {"The form of the verb must agree in grammatical number with the pronoun.",
                           LintKind::Agreement, 127});

    TableRule be(pronoun_verb_agreement_rows::kPronounInflectionBe);
    // Correct sentences with two pronouns or a relative "that" are included, because with real
    // word data a false match on ordinary text is as likely a regression as a missed error.
    const RuleCase be_forms[] = {
        {"They is.", {}},
        {"They ⟦is⟧ late.", {lint(replace("are"))}},
        {"We ⟦was⟧ there.", {lint(replace("were"))}},
        {"They are late and he is early.", {}},
        {"It removes the packages that are no longer needed.", {}},
    };
    testing::expect_lints(be, Lexicon::real(), be_forms, {"Make the verb agree with its subject.", LintKind::Agreement, 30});

    TableRule knew(pronoun_verb_agreement_rows::kPronounKnew);
    // The second text holds three sentences, and a lint in any of them fails the case.
    const RuleCase new_for_knew[] = {
        {"I always ⟦new⟧ the answer.", {lint(replace("knew"))}},
        {"Are you new here? Is it new? Make it new.", {}},
    };
    testing::expect_lints(knew, Lexicon::real(), new_for_knew,
                          {"Did you mean “knew” (the past tense of “know”)?", LintKind::WordChoice, 31});
}

// Checks no particular lints. It runs each rule over awkward texts and asks that nothing crashes
// and that whatever is reported has a usable span, so it holds even if the rules start to flag
// more or less.
TEST(PronounVerbAgreement, BadInput) {
    // Rules are held by pointer, so growing the vector moves the pointers and leaves the rule
    // objects where they are.
    std::vector<std::unique_ptr<TableRule>> rules;
    // The list is written by hand; a row added to the rule table gets this check only when it is
    // added here as well.
    for (const auto* row : {&pronoun_verb_agreement_rows::kPronounVerbAgreement, &pronoun_verb_agreement_rows::kPronounInflectionBe, &pronoun_verb_agreement_rows::kIAmAgreement,
                            &pronoun_verb_agreement_rows::kPronounAre, &pronoun_verb_agreement_rows::kHavePronoun, &pronoun_verb_agreement_rows::kPronounKnew}) {
        // All rows receive the dictionary, including those the tests above build without one, so
        // that a single loop can construct them.
        rules.push_back(std::make_unique<TableRule>(*row, RuleArgs{.dictionary = Lexicon::real().dictionary()}));
    }
    // A word far longer than any in the dictionary, to exercise lookup and the building of verb
    // forms on it.
    const std::string long_word(5000, 'a');
    // The texts target the edges of a match: no words at all, a pronoun with nothing after it,
    // phrases that end exactly where the text ends, trailing white space, and emoji or Chinese
    // characters beside a match, where counting bytes as characters would shift a span.
    for (const std::string& text : {std::string(), std::string("he"), std::string("I are"), std::string("you r"),
                                    std::string("they is \n"), std::string("He 😀 go. 中文 they is 中"),
                                    "he " + long_word, "They " + long_word + "s are"}) {
        // Adds the current text to a failure message; without it the checks in the inner loop
        // would not show which input went wrong.
        SCOPED_TRACE(text);
        // Parsed once per text and then given to each rule in turn, so the rules see the same
        // document.
        Document document = Lexicon::real().parse(text);
        for (auto& rule : rules) {
            for (const auto& found : rule->lint(document)) {
                EXPECT_LE(found.span.end, document.source().size());
                // Strictly less, so both an empty span and one whose start lies past its end are
                // rejected.
                EXPECT_LT(found.span.start, found.span.end);
            }
        }
    }
}

}  // namespace
}  // namespace lexoran_core
