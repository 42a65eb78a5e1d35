// Noun and verb confusion: the noun for the verb after its triggers, the verb for the noun after
// an adjective or preposition, "affect" as a noun and "effect" as a verb, and the merge that
// keeps one lint where two sub-rules flag the same word.
#include <gtest/gtest.h>

#include "rule_harness.h"
#include "rules/grammar/noun_verb_confusion.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// Builds the expected message for a noun found in a verb's place. The noun is passed as the text
// spells it and the verb in lower case: for "We ADVICE you" the message names `ADVICE` and
// `advise`, although the replacement is "ADVISE".
std::string noun_for_verb(std::string_view noun, std::string_view verb) {
    return "`" + std::string(noun) + "` is a noun, the verb should be `" + std::string(verb) + "`.";
}
// The mirror of noun_for_verb, with the misused verb first. Swapping the two arguments would still
// compile, since both are string views, and would only show up as a message mismatch.
std::string verb_for_noun(std::string_view verb, std::string_view noun) {
    return "`" + std::string(verb) + "` is a verb, the noun should be `" + std::string(noun) + "`.";
}
// The "affect" and "effect" sub-rules use these fixed texts instead of the two built messages, so
// the message in a row also tells which sub-rule produced the lint.
constexpr const char* kAffectNoun = "`affect` is usually a verb; use `effect` here for the result or outcome.";
constexpr const char* kEffectVerb = "Use `affect` for the verb meaning to influence; `effect` usually names the result.";

using testing::verb_form;

// Built once and shared by the three fixture-based tests. "good", "better" and "best" carry
// identical metadata, as do "always" and "sometimes", so where rows treat them differently the
// rule must be looking at the word itself. "breathe" has no entry although it is an expected
// replacement, so a correction need not be in the lexicon. "change" can be noun or verb but is
// tagged as a noun.
const Lexicon& noun_verb_confusion_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"I", testing::pronoun({.person = Person::First}), UPOS::PRON},
        {"we", testing::pronoun({.person = Person::First}), UPOS::PRON},
        {"you", testing::pronoun({.person = Person::Second}), UPOS::PRON},
        {"it", testing::pronoun({.person = Person::Third}), UPOS::PRON},
        {"them", testing::pronoun({.person = Person::Third}), UPOS::PRON},
        {"advice", testing::noun(), UPOS::NOUN},
        {"advise", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"breath", testing::noun(), UPOS::NOUN},
        {"belief", testing::noun(), UPOS::NOUN},
        {"effect", testing::noun(), UPOS::NOUN},
        {"affect", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"affects", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::VERB},
        {"effects", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"system", testing::noun(), UPOS::NOUN},
        {"to", {}, UPOS::PART},
        {"the", testing::determiner(), UPOS::DET},
        {"air", testing::noun(), UPOS::NOUN},
        {"slowly", testing::adverb(), UPOS::ADV},
        {"is", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"hard", testing::adjective(), UPOS::ADJ},
        {"good", testing::adjective(), UPOS::ADJ},
        {"better", testing::adjective(), UPOS::ADJ},
        {"best", testing::adjective(), UPOS::ADJ},
        {"great", testing::adjective(), UPOS::ADJ},
        {"a", testing::determiner(), UPOS::DET},
        {"sometimes", testing::adverb({.is_frequency = true}), UPOS::ADV},
        {"always", testing::adverb({.is_frequency = true}), UPOS::ADV},
        {"change", testing::noun().or_(verb_form(VerbFormFlags::LEMMA)), UPOS::NOUN},
        {"took", verb_form(VerbFormFlags::PRETERITE), UPOS::VERB},
        {"side", testing::noun(), UPOS::NOUN},
        {"were", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"rule", testing::noun(), UPOS::NOUN},
        {"will", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"take", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"tomorrow", testing::noun(), UPOS::NOUN},
        {"prices", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"rising", verb_form(VerbFormFlags::PROGRESSIVE), UPOS::VERB},
        {"they", testing::pronoun({.person = Person::Third}), UPOS::PRON},
        {"many", testing::determiner({.is_quantifier = true}), UPOS::DET},
        {"people", testing::noun({.is_plural = true}), UPOS::NOUN},
    });
    return lexicon;
}

// Each flagged row has a trigger before the noun: a pronoun, a pronoun with "always", or "to". The
// silent rows change one condition at a time, so a row that starts to fail points to the condition
// that moved.
TEST(NounVerbConfusion, NounWhereTheVerbBelongs) {
    auto rule = linting::noun_verb_confusion::noun_verb_confusion();
    // With "to", the following word decides: "to breath the air" is flagged because "the" is a
    // determiner, while "to breath slowly" has an adverb there and "to advice." has only the full
    // stop. In "we belief system" the pronoun is present, but the noun "system" after "belief"
    // keeps it quiet.
    const RuleCase cases[] = {
        {"I ⟦advice⟧ you to wait.", {lint(replace("advise")).message(noun_for_verb("advice", "advise"))}},
        {"We ⟦ADVICE⟧ you.", {lint(replace("ADVISE")).message(noun_for_verb("ADVICE", "advise"))}},
        {"I always ⟦advice⟧ you.", {lint(replace("advise")).message(noun_for_verb("advice", "advise"))}},
        {"I sometimes advice you.", {}},
        // After "to", only before a determiner.
        {"It is hard to advice.", {}},
        {"I need to ⟦breath⟧ the air.", {lint(replace("breathe")).message(noun_for_verb("breath", "breathe"))}},
        {"I want to breath slowly.", {}},
        // A common noun after the noun makes a compound, but "it", "me", "on" and "that" do not.
        {"They say we belief system.", {}},
        {"I ⟦advice⟧ it.", {lint(replace("advise")).message(noun_for_verb("advice", "advise"))}},
        // Two whitespace tokens between the words shift every position the rule reads.
        {"I advice \n you.", {}},
    };
    // The default message is empty because each flagged row sets its own; a row that forgot to
    // would fail on the text.
    testing::expect_lints(*rule, noun_verb_confusion_lexicon(), cases, {"", LintKind::WordChoice, 63});
}

// Covers the opposite direction, a verb where the noun belongs, for both the general pairs and
// "affect". "good advise" is flagged but "better advise" and "best advise" are not, even though
// the fixture describes the three adjectives alike. "It affects them" checks that a proper verb
// use after a pronoun is left alone.
TEST(NounVerbConfusion, VerbWhereTheNounBelongs) {
    auto rule = linting::noun_verb_confusion::noun_verb_confusion();
    const RuleCase cases[] = {
        {"It is good ⟦advise⟧.", {lint(replace("advice")).message(verb_for_noun("advise", "advice"))}},
        {"It is better advise.", {}},
        {"It is best advise.", {}},
        // "affect" as a noun: after "great", and before punctuation.
        {"It had a great ⟦affect⟧ on them.", {lint(replace("effect")).message(kAffectNoun)}},
        {"The change took ⟦affect⟧.", {lint(replace("effect")).message(kAffectNoun)}},
        {"It affects them.", {}},
    };
    testing::expect_lints(*rule, noun_verb_confusion_lexicon(), cases, {"", LintKind::WordChoice, 63});
}

// "effect" is flagged here between a plural noun and a quantifier, "prices effect many". The quiet
// rows hold valid uses: the plural "side effects", the object in "take effect", the noun after
// "the", and the real verb in "to effect change".
TEST(NounVerbConfusion, EffectUsedAsAVerb) {
    auto rule = linting::noun_verb_confusion::noun_verb_confusion();
    // In the last row the pronoun "I" makes the noun-for-verb sub-rule fire on the same word. The
    // row expects exactly one lint with the noun_for_verb text, so keeping both lints, or keeping
    // the other one, fails the test.
    const RuleCase cases[] = {
        {"Rising prices ⟦effect⟧ many people.", {lint(replace("affect")).message(kEffectVerb)}},
        {"The side effects were small.", {}},
        {"The rule will take effect tomorrow.", {}},
        {"The effect is small.", {}},
        {"It is hard to effect change.", {}},
        // Both the noun-for-verb rule and this one flag "effect": the first one's lint stays.
        {"I ⟦effect⟧ it.", {lint(replace("affect")).message(noun_for_verb("effect", "affect"))}},
    };
    testing::expect_lints(*rule, noun_verb_confusion_lexicon(), cases, {"", LintKind::WordChoice, 63});
}

// Repeats two fixture sentences with the full lexicon, which guards against hand-written metadata
// that differs from the real entries. The other rows use the four words correctly and must stay
// quiet.
TEST(NounVerbConfusion, OnTheRealLexicon) {
    auto rule = linting::noun_verb_confusion::noun_verb_confusion();
    const RuleCase cases[] = {
        {"I ⟦advice⟧ you to wait.", {lint(replace("advise")).message(noun_for_verb("advice", "advise"))}},
        {"It is good ⟦advise⟧.", {lint(replace("advice")).message(verb_for_noun("advise", "advice"))}},
        {"Thank you for the good advice.", {}},
        {"We advise you to wait, and the weather will affect our plans.", {}},
        {"The new rules take effect tomorrow.", {}},
    };
    testing::expect_lints(*rule, Lexicon::real(), cases, {"", LintKind::WordChoice, 63});
}

// Checks only that linting finishes and that the spans are sound. No particular lint is expected,
// so an input that yields none passes too.
TEST(NounVerbConfusion, BadInput) {
    auto rule = linting::noun_verb_confusion::noun_verb_confusion();
    const std::string long_word(5000, 'a');
    // Several inputs stop right at the trigger word or at the whitespace after it, where a rule
    // that looks ahead has no next word. The short literals are wrapped in std::string because a
    // braced list in a range-for needs elements of one type.
    for (const std::string& text : {std::string(), std::string("I advice"), std::string("to breath"),
                                    std::string("great affect"), std::string("I advice \n"),
                                    std::string("I 😀 advice 中文 effect 中"), "I advice " + long_word,
                                    long_word + " effect " + long_word}) {
        // Adds the input to any failure message; without it a failed span check inside the loop
        // would not say which text caused it.
        SCOPED_TRACE(text);
        Document document = Lexicon::real().parse(text);
        for (const auto& found : rule->lint(document)) {
            // A span may end exactly at the end of the source, as the end is exclusive, but it may
            // not be empty or reversed.
            EXPECT_LE(found.span.end, document.source().size());
            EXPECT_LT(found.span.start, found.span.end);
        }
    }
}

}  // namespace
}  // namespace lexoran_core
