// Verbs and adjectives with the wrong, a missing or a superfluous preposition.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/verb_prepositions.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

using testing::lemma;
using testing::preposition;

// Runs one rule row at a time over short marked sentences and compares what it reports with what
// each case expects. Every test wraps a row in a TableRule, lists its cases and hands both to
// expect_lints, along with a lexicon and the default message, kind and priority. The brackets ⟦ ⟧
// enclose the characters a lint must cover, and a case with an empty list must draw none. Most
// tests share the small lexicon built here, and the last one repeats two rows on the real lexicon.
const Lexicon& verb_prepositions_lexicon() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the tests share one read-only table. A word's metadata here is what the rows see,
    // so changing an entry can change the outcome of several tests.
    static const Lexicon lexicon = Lexicon::fixture({
        {"I", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"we", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"they", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"it", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"am", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"are", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"was", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"interested", testing::adjective(), UPOS::ADJ},
        {"nice", testing::adjective(), UPOS::ADJ},
        {"close", testing::adjective(), UPOS::ADJ},
        {"science", testing::noun(), UPOS::NOUN},
        {"people", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"weather", testing::noun(), UPOS::NOUN},
        {"friends", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"in", preposition(), UPOS::ADP},
        {"with", preposition(), UPOS::ADP},
        {"about", preposition(), UPOS::ADP},
        {"over", preposition(), UPOS::ADP},
        {"to", preposition(), UPOS::ADP},
        {"use", lemma(), UPOS::VERB},
        {"see", lemma(), UPOS::VERB},
        {"leaving", testing::verb({.verb_form = VerbFormFlags::PROGRESSIVE}), UPOS::VERB},
        {"saving", testing::verb({.verb_form = VerbFormFlags::PROGRESSIVE}), UPOS::VERB},
        {"for", preposition(), UPOS::ADP},
    });
    return lexicon;
}

// The message quotes the verb as it stands in the text, so "asked" yields `to asked someone`; the
// odd wording is expected. In "asked to leave" a verb follows `to`, and nothing may be flagged.
TEST(AskNoPreposition, ToBeforeTheObject) {
    TableRule rule(linting::verb_prepositions::kAskNoPreposition);
    // The span takes in the space after `to`. Replacing "to " with nothing turns "Ask to him."
    // into "Ask him."; a span over `to` alone would leave two spaces.
    const RuleCase cases[] = {
        {"Ask ⟦to ⟧him.", {lint(replace("")).message("The verb `to ask someone` should not be preceded by the "
                                                     "preposition `to`.")}},
        {"She asked ⟦to ⟧us.", {lint(replace("")).message("The verb `to asked someone` should not be preceded by "
                                                         "the preposition `to`.")}},
        {"She asked to leave.", {}},
    };
    // The default message is empty because both flagged cases set their own.
    testing::expect_lints(rule, verb_prepositions_lexicon(), cases, {"", LintKind::WordChoice, 63});
}

// Capitals matter here: "Aspire" is flagged at the start of a sentence but left alone in the
// middle of one, where it reads as a name. The last two cases keep the row silent after "to
// aspire" and before a word in capitals.
TEST(AspireTo, ForAfterAspire) {
    TableRule rule(linting::verb_prepositions::kAspireTo);
    const RuleCase cases[] = {
        {"She aspires ⟦for⟧ greatness.", {lint(replace("to"))}},
        {"Aspire ⟦for⟧ more.", {lint(replace("to"))}},
        {"We use Aspire for orchestration.", {}},
        {"We want to aspire for more.", {}},
        {"We aspire for AWS skills.", {}},
    };
    testing::expect_lints(rule, verb_prepositions_lexicon(), cases,
                          {"Use `aspire to` instead of `aspire for`.", LintKind::Usage, 127});
}

// Covers five rows in turn, each with its own rule object, cases and defaults, so a failure in one
// block does not depend on the others.
TEST(ObsessThriveTakeALookReasonAsTo, OneWordWrong) {
    TableRule obsess(linting::verb_prepositions::kObsessPreposition);
    // Both "obsessed over" and "obsessed with" are accepted, yet "obsess with" must become "obsess
    // over". With `about` either meaning is possible, so two suggestions are expected, `over`
    // first.
    const RuleCase obsessions[] = {
        {"obsessed over it, obsessed with it", {}},
        {"they obsess ⟦with⟧ it", {lint(replace("over")).message("Use 'over' instead of 'with'.")}},
        {"they obsessed ⟦about⟧ it",
         {lint(replace("over"), replace("with"))
              .message("For `excessively preoccupied with` use `obsessed with`. For `paid close attention to "
                       "details` use `obsessed over`")}},
    };
    testing::expect_lints(obsess, verb_prepositions_lexicon(), obsessions, {"", LintKind::Usage, 127});

    TableRule thrive(linting::verb_prepositions::kThriveOn);
    // For "off of" the span must cover both words: the fix then gives "it thrives on praise",
    // where a span over "off" alone would give "on of praise".
    const RuleCase thrives[] = {
        {"it thrives ⟦off of⟧ praise", {lint(replace("on"))}},
        {"they thrive ⟦off⟧ praise", {lint(replace("on"))}},
    };
    testing::expect_lints(thrive, verb_prepositions_lexicon(), thrives,
                          {"Consider using `thrive on` instead of `thrive off` or `thrive off of`.", LintKind::Style,
                           127});

    TableRule look(linting::verb_prepositions::kTakeALookTo);
    // The last two cases hold "a look to" in correct English: an infinitive follows in one, and in
    // the other the verb is "has" rather than "take".
    const RuleCase looks[] = {
        {"I took a look ⟦to⟧ the map", {lint(replace("at"))}},
        {"take a look to see", {}},
        {"it has a look to it", {}},
    };
    testing::expect_lints(look, verb_prepositions_lexicon(), looks,
                          {"This phrase uses `to` rather than `at`", LintKind::Usage, 127});

    TableRule reason(linting::verb_prepositions::kReasonForDoing);
    // The lexicon marks both "leaving" and "saving" as progressive, so a progressive verb after
    // `of` is not enough to flag: "for reasons of saving time" must stay as it is.
    const RuleCase reasons[] = {
        {"the reason ⟦of⟧ leaving", {lint(replace("for"))}},
        {"the reasons ⟦of⟧ leaving", {lint(replace("for"))}},
        {"for reasons of saving time", {}},
    };
    testing::expect_lints(reason, verb_prepositions_lexicon(), reasons,
                          {"Use 'for' instead of 'of' with 'reason' and progressive verbs.", LintKind::Usage, 127});

    TableRule as_to(linting::verb_prepositions::kAsToInterrogative);
    // Only "unsure to what" needs `as to`; "to what extent" is correct as written and must draw
    // nothing.
    const RuleCase as_tos[] = {
        {"I am unsure ⟦to⟧ what happened", {lint(replace("as to"))}},
        {"I am curious to what extent it works", {}},
    };
    testing::expect_lints(as_to, verb_prepositions_lexicon(), as_tos,
                          {"This construction requires `as to` instead of just `to`.", LintKind::Usage, 127});
}

// The lexicon gives "interested", "nice" and "close" the same metadata and tag, so those cannot
// tell the flagged adjective from the others. The last three cases guard against flagging every
// adjective that stands between a form of "be" and a noun.
TEST(MissingPreposition, OnlyAfterAnAdjectiveThatTakesOne) {
    TableRule rule(linting::verb_prepositions::kMissingPreposition);
    // The lint covers "am " with its space, not the gap where the preposition belongs, and it
    // carries no suggestion.
    const RuleCase cases[] = {
        {"I ⟦am ⟧interested science.", {lint()}},
        {"I am interested in science.", {}},
        {"They are nice people.", {}},
        {"It was nice weather.", {}},
        {"We are close friends.", {}},
    };
    testing::expect_lints(rule, verb_prepositions_lexicon(), cases,
                          {"You may be missing a preposition here.", LintKind::Miscellaneous, 31});
}

// The fixture's metadata is written by hand; these cases check that the two rows behave the same
// with the dictionary's own entries.
TEST(VerbPrepositions, OnTheRealLexicon) {
    TableRule thrive(linting::verb_prepositions::kThriveOn);
    const RuleCase thrives[] = {{"Some people thrive ⟦off of⟧ praise.", {lint(replace("on"))}}};
    testing::expect_lints(thrive, Lexicon::real(), thrives,
                          {"Consider using `thrive on` instead of `thrive off` or `thrive off of`.", LintKind::Style,
                           127});
    TableRule missing(linting::verb_prepositions::kMissingPreposition);
    // Three correct sentences share one text, so a lint in any of them fails the case.
    const RuleCase missings[] = {
        {"They are nice people. It was nice weather. We are close friends.", {}},
    };
    testing::expect_lints(missing, Lexicon::real(), missings,
                          {"You may be missing a preposition here.", LintKind::Miscellaneous, 31});
}

}  // namespace
}  // namespace lexoran_core
