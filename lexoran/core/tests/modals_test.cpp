// Modal verbs: "of" for "have", "seen" for "seem", a missing "be", two modals, "out to be",
// "would have" after "if", and "would have never".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/modals.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::insert_after;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

using testing::verb_form;

// A small dictionary giving each word its metadata and one fixed part-of-speech tag, so the
// results below don't depend on the real word list. "ready" and "clean" are both adjective and
// base verb, and the tag separates them: "ready" is tagged as an adjective, "clean" as a verb.
// Changing one of these tags changes what the missing-"be" cases mean. "its" is marked possessive
// and "the" is a plain determiner, which lets the cases place a modal's spelling where it is a
// noun.
const Lexicon& modals_lexicon() {
    // Built once, on first use, and shared by the tests in this file, so an entry added for one
    // rule is also seen by the others.
    static const Lexicon lexicon = Lexicon::fixture({
        {"the", testing::determiner(), UPOS::DET},
        {"its", testing::determiner({.is_possessive = true}), UPOS::DET},
        {"great", testing::adjective(), UPOS::ADJ},
        {"strange", testing::adjective(), UPOS::ADJ},
        {"ready", testing::adjective().or_(verb_form(VerbFormFlags::LEMMA)), UPOS::ADJ},
        {"us", testing::pronoun({.is_object = true}), UPOS::PRON},
        {"so", testing::adverb(), UPOS::ADV},
        {"kind", testing::adjective().or_(testing::noun()), UPOS::ADJ},
        {"short", testing::adjective(), UPOS::ADJ},
        {"clean", testing::adjective().or_(verb_form(VerbFormFlags::LEMMA)), UPOS::VERB},
        {"room", testing::noun(), UPOS::NOUN},
        {"we", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"very", testing::adverb(), UPOS::ADV},
        {"soon", testing::adverb(), UPOS::ADV},
        {"meals", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"of", {}, UPOS::ADP},
        {"he", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"it", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"I", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"she", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"they", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"made", verb_form(VerbFormFlags::PRETERITE), UPOS::VERB},
        {"and", {.conjunction = ConjunctionData{}}, UPOS::CCONJ},
        {"dog", testing::noun(), UPOS::NOUN},
        {"known", verb_form(VerbFormFlags::PAST_PARTICIPLE), UPOS::VERB},
        {"seen", verb_form(VerbFormFlags::PAST_PARTICIPLE), UPOS::VERB},
        {"gone", verb_form(VerbFormFlags::PAST_PARTICIPLE), UPOS::VERB},
        {"guessed", verb_form(VerbFormFlags::PRETERITE | VerbFormFlags::PAST_PARTICIPLE), UPOS::VERB},
    });
    return lexicon;
}

// The lint covers the modal and "of" together and keeps the modal, so "may of" becomes "may have".
// The unflagged cases are the ways the same two words occur correctly: the modal's spelling as a
// noun or a month ("can of soup", "May of last year", "its great might of old"), and "of course"
// after a real modal. In "so may of us" the word before the modal makes the difference.
TEST(ModalOf, OfForHaveAfterAModal) {
    TableRule rule(linting::modals::kModalOf);
    const RuleCase cases[] = {
        {"You ⟦could of⟧ told me.", {lint(replace("could have"))}},
        {"I ⟦may of⟧ gone.", {lint(replace("may have"))}},
        {"I ⟦might of⟧ gone.", {lint(replace("might have"))}},
        {"a can of soup", {}},
        {"since May of last year", {}},
        {"the might of Rome", {}},
        {"its great might of old", {}},
        {"He might of course go.", {}},
        {"It could of course work.", {}},
        {"the will of the people", {}},
        {"so may of us are here", {}},
    };
    testing::expect_lints(rule, modals_lexicon(), cases,
                          {"Use `have` rather than `of` here.", LintKind::WordChoice, 126});
}

// Three rules that look at what follows a modal, each with its own message and priority, so each
// needs its own call to the harness.
TEST(ModalRules, SeemBeAndTwoModals) {
    // The span is "seen" alone, and both "seem" and "be" are offered because either fits before an
    // adjective. An adverb may stand between, as in "seen very strange". With "have" after the
    // modal, "seen" is an ordinary participle and is left alone.
    TableRule seem(linting::modals::kModalSeem);
    const RuleCase seems[] = {
        {"It might ⟦seen⟧ strange.", {lint(replace("seem"), replace("be"))}},
        {"It might ⟦seen⟧ very strange.", {lint(replace("seem"), replace("be"))}},
        {"It might have seen strange things.", {}},
    };
    testing::expect_lints(seem, modals_lexicon(), seems,
                          {"Swap `seen` for a linking verb when it follows a modal before an adjective.",
                           LintKind::Grammar, 32});

    // The mark is on the modal because the fix is an insertion after it: "It will ready soon."
    // becomes "It will be ready soon." What follows the adjective counts as well: "ready meals" is
    // a verb with its object or an adjective with its noun, and "kind of" and "short-circuit" are
    // fixed expressions, so none of these is flagged.
    TableRule be(linting::modals::kModalBeAdjective);
    const RuleCase bes[] = {
        {"It ⟦will⟧ ready soon.", {lint(insert_after(" be"))}},
        {"It will ready meals.", {}},
        {"It could kind of work.", {}},
        {"It would short-circuit.", {}},
        // A verb too: the tagger decides.
        {"We ⟦will⟧ ready.", {lint(insert_after(" be"))}},
        {"We will clean the room.", {}},
    };
    testing::expect_lints(be, modals_lexicon(), bes,
                          {"You may be missing the word `be` between this modal verb and adjective.",
                           LintKind::Miscellaneous, 127});

    // The span covers both modals and each suggestion keeps one of them, since the text does not
    // tell which was meant. A negative contraction counts as a modal too.
    TableRule double_modal(linting::modals::kDoubleModal);
    const RuleCase doubles[] = {
        {"We ⟦might could⟧ go.", {lint(replace("might"), replace("could"))}},
        {"We ⟦couldn't could⟧ go.", {lint(replace("couldn't"), replace("could"))}},
        {"We could go.", {}},
    };
    testing::expect_lints(double_modal, modals_lexicon(), doubles,
                          {"Two modal verbs in a row are rarely grammatical; remove one.", LintKind::Miscellaneous,
                           31});
}

// What stands before the pronoun decides: "he out to be" is flagged at the start of the text,
// after "and" and after "So,". In "made it out to be" the pronoun is the object of an earlier
// verb, and in "turned out to be" a verb stands directly before "out", so both stay unflagged.
TEST(OughtToBe, OutForOughtAfterAPronoun) {
    TableRule rule(linting::modals::kOughtToBe);
    const RuleCase cases[] = {
        {"He ⟦out⟧ to be here.", {lint(replace("ought"))}},
        {"and he ⟦out⟧ to be here", {lint(replace("ought"))}},
        {"So, he ⟦out⟧ to be here", {lint(replace("ought"))}},
        {"they made it out to be easy", {}},
        {"it turned out to be easy", {}},
    };
    testing::expect_lints(rule, modals_lexicon(), cases,
                          {"Did you mean `ought to be` (expressing expectation or obligation)?", LintKind::Eggcorn,
                           31});
}

// The subject may be a pronoun or a noun with its determiner. Only the clause with "if" is
// corrected: in the first case the second "would have" belongs to the main clause and carries no
// mark. The spellings "hadve", "would've" and "would of" all give "had", in capitals when the
// match is in capitals.
TEST(IfWouldve, HadAfterIfAndASubject) {
    TableRule rule(linting::modals::kIfWouldve);
    const RuleCase cases[] = {
        {"If I ⟦would have⟧ known, I would have come.", {lint(replace("had"))}},
        {"if the dog ⟦hadve⟧ seen it", {lint(replace("had"))}},
        {"if she ⟦would've⟧ gone", {lint(replace("had"))}},
        {"if she ⟦WOULD OF⟧ gone", {lint(replace("HAD"))}},
        {"if she had gone", {}},
    };
    testing::expect_lints(rule, modals_lexicon(), cases,
                          {"If this is counterfactual or hypothetical, use `had` after `if` rather than `would have` "
                           "or `had have`.",
                           LintKind::Nonstandard, 127});
}

// The fix moves "never" to the front and keeps the modal as written, so "could've never" becomes
// "never could've" without being expanded.
TEST(WouldNeverHave, TheNeverBeforeTheModal) {
    TableRule rule(linting::modals::kWouldNeverHave);
    // Builds the expected message from the lower-case replacement. The message does not follow the
    // case of the match: for "Would have never" the fix is "Never would have" but the message
    // still says "never would have".
    auto message = [](std::string replacement) {
        return "For a more standard style, consider using `" + replacement + "`.";
    };
    const RuleCase cases[] = {
        {"I ⟦would have never⟧ guessed.", {lint(replace("never would have")).message(message("never would have"))}},
        {"I ⟦could've never⟧ guessed.", {lint(replace("never could've")).message(message("never could've"))}},
        {"⟦Would have never⟧ guessed.", {lint(replace("Never would have")).message(message("never would have"))}},
        // Standard English.
        {"I would never have guessed.", {}},
        {"I could never have guessed.", {}},
    };
    // The default message is empty because each flagged case sets its own, which names its
    // replacement.
    testing::expect_lints(rule, modals_lexicon(), cases, {"", LintKind::Style, 127});
}

// Runs two of the rows again on the real dictionary, where words carry more readings than the
// fixture gives them. The unflagged sentences matter most here: "complete", "aggregate" and "open"
// can be adjectives as well as verbs, so a rule that went by dictionary metadata alone would ask
// for "be" after each of those modals.
TEST(ModalRules, OnTheRealLexicon) {
    TableRule of(linting::modals::kModalOf);
    const RuleCase ofs[] = {
        {"You ⟦could of⟧ told me.", {lint(replace("could have"))}},
        {"He might of course go.", {}},
        {"We bought a can of soup in May of last year.", {}},
    };
    // The defaults repeat those used with the fixture, so a changed message, kind or priority in
    // the row has to be updated in both tests.
    testing::expect_lints(of, Lexicon::real(), ofs, {"Use `have` rather than `of` here.", LintKind::WordChoice, 126});
    TableRule be(linting::modals::kModalBeAdjective);
    const RuleCase bes[] = {
        {"It ⟦will⟧ ready soon.", {lint(insert_after(" be"))}},
        {"It will be ready soon. You can easily see it.", {}},
        // A verb with its object, or a word before the verb it qualifies.
        {"With this instruction, apt will complete the upgrade.", {}},
        {"Despite some rough edges, it can aggregate historical data.", {}},
        {"So both processes can open it independently.", {}},
        {"It builds a mirror which will later be given to others.", {}},
    };
    testing::expect_lints(be, Lexicon::real(), bes,
                          {"You may be missing the word `be` between this modal verb and adjective.",
                           LintKind::Miscellaneous, 127});
}

}  // namespace
}  // namespace lexoran_core
