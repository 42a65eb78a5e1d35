// "they're", "their", "there", "their's" and "were" / "where": each sub-rule, their merge, and
// the places where the same words are right.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/theyre_there.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// Built on the first call and shared by the tests of this file, so a changed entry can affect
// several of them. The metadata and the part-of-speech tag are given separately for each word and
// have to agree. Some words in the cases, such as "garden", "house" and "own", have no entry in
// this list.
const Lexicon& theyre_there_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"a", testing::determiner(), UPOS::DET},
        {"the", testing::determiner(), UPOS::DET},
        {"problem", testing::noun(), UPOS::NOUN},
        {"people", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"they", testing::pronoun({.is_personal = true, .is_subject = true}), UPOS::PRON},
        {"I", testing::pronoun({.is_personal = true, .is_subject = true}), UPOS::PRON},
        {"those", testing::pronoun(), UPOS::PRON},
        {"you", testing::pronoun({.is_personal = true, .is_subject = true}), UPOS::PRON},
        {"who", testing::pronoun(), UPOS::PRON},
        {"know", testing::verb(), UPOS::VERB},
        {"knows", testing::verb({.verb_form = VerbFormFlags::THIRD_PERSON_SINGULAR}), UPOS::VERB},
        {"read", testing::verb(), UPOS::VERB},
        {"wondered", testing::verb({.verb_form = VerbFormFlags::PRETERITE | VerbFormFlags::PAST_PARTICIPLE}), UPOS::VERB},
        {"created", testing::verb({.verb_form = VerbFormFlags::PRETERITE | VerbFormFlags::PAST_PARTICIPLE}), UPOS::VERB},
        {"nobody", testing::pronoun(), UPOS::PRON},
        {"he", testing::pronoun({.is_personal = true, .is_subject = true}), UPOS::PRON},
        {"books", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"files", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"that", testing::pronoun(), UPOS::PRON},
        {"left", testing::verb(), UPOS::VERB},
        {"keys", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"are", testing::verb(), UPOS::AUX},
        {"late", testing::adjective(), UPOS::ADJ},
        {"first", testing::adjective(), UPOS::ADJ},
    });
    return lexicon;
}

// The apostrophe matters here. After "over" both forms are flagged, but before a noun only the
// typographic form is, and only in the rows with a capital "They’re" and a lower-case next word:
// "They’re garden" becomes "Their garden", while "they’re Garden" is left alone.
TEST(TheyreConfusions, OverTheyreAndTypographicTheyreMerged) {
    // This one is a merged linter handed out by a function, so it is dereferenced below; the other
    // tests wrap a single table in a TableRule.
    auto rule = linting::theyre_there::theyre_confusions();
    const RuleCase cases[] = {
        {"over ⟦they're⟧", {lint(replace("there")).message("Did you mean `there`?")}},
        {"over ⟦they’re⟧", {lint(replace("there")).message("Did you mean `there`?")}},
        {"⟦They’re⟧ garden is big", {lint(replace("Their"))}},
        {"they're garden is big", {}},
        {"they’re Garden is big", {}},
        // Both sub-rules flag it; the first one's lint stays.
        {"over ⟦they’re⟧ house", {lint(replace("there")).message("Did you mean `there`?")}},
    };
    // The message, kind and priority in braces are defaults for lints that don't set their own.
    // Only the "They’re garden" row uses this message; the "over" rows replace it with the one for
    // `there`.
    testing::expect_lints(*rule, theyre_there_lexicon(), cases, {"Did you mean `their`?", LintKind::Grammar, 31});
}

// The repair keeps the capital and the apostrophe of the text: "their’s" becomes "there’s" with
// the same typographic mark. "no" stands for the fixed words, as the fixture list has no
// determiner entry for it. A bare noun after "their's" gives no lint.
TEST(Theres, TheirsBeforeADeterminerOrAFixedWord) {
    TableRule rule(linting::theyre_there::kTheres);
    const RuleCase cases[] = {
        {"⟦Their's⟧ a problem", {lint(replace("There's"))}},
        {"⟦their's⟧ no problem", {lint(replace("there's"))}},
        {"⟦their’s⟧ a problem", {lint(replace("there’s"))}},
        {"their's problem", {}},
    };
    testing::expect_lints(rule, theyre_there_lexicon(), cases,
                          {"Use `there's`—the contraction of “there is”—for this construction.",
                           LintKind::WordChoice, 31});
}

// The noun before the word protects only "there": "the people there own houses" is a sound
// sentence with "own" as its verb, while "the people they're own houses" is flagged in the same
// position. The form without an apostrophe, "Theyre", is covered too.
TEST(ThereOwn, NotAfterANounOrPronoun) {
    TableRule rule(linting::theyre_there::kThereOwn);
    const RuleCase cases[] = {
        {"They made ⟦there⟧ own luck", {lint(replace("their"))}},
        {"the people there own houses", {}},
        {"the people ⟦they're⟧ own houses", {lint(replace("their"))}},
        {"⟦Theyre⟧ own luck", {lint(replace("Their"))}},
    };
    testing::expect_lints(rule, theyre_there_lexicon(), cases,
                          {"Did you mean the possessive `their`?", LintKind::WordChoice, 31});
}

// One table repairs both directions. "where" becomes "were" after a pronoun that opens the
// sentence, so "and we where late" stays silent; "were" becomes "where" after a verb such as
// "know" or "wondered".
TEST(WereWhere, FixedConstructions) {
    TableRule rule(linting::theyre_there::kWereWhere);
    // Message for the rows that turn "where" into "were". The opposite direction uses the default
    // given to expect_lints, so a row without its own message expects that one.
    constexpr const char* kWere = "It looks like this is a typo, did you mean `were`?";
    const RuleCase cases[] = {
        {"We ⟦where⟧ late.", {lint(replace("were")).message(kWere)}},
        // A "where" must open its sentence.
        {"Late. They ⟦where⟧ late.", {lint(replace("were")).message(kWere)}},
        {"and we where late.", {}},
        {"You ⟦where⟧ late.", {lint(replace("were")).message(kWere)}},
        // "were" after a main verb, wherever it stands and whatever the verb's subject.
        {"I know ⟦were⟧ the keys are.", {lint(replace("where"))}},
        {"People know ⟦were⟧ he lives.", {lint(replace("where"))}},
        {"Nobody knows ⟦were⟧ the keys are.", {lint(replace("where"))}},
        {"Yes, I know ⟦were⟧ the keys are.", {lint(replace("where"))}},
        {"I wondered ⟦were⟧ he was.", {lint(replace("where"))}},
        // "were" ending a clause: after who, that or which, a pronoun after a noun, or a past form
        // without its own subject.
        {"Those who left were the first.", {}},
        {"The books that I read were the best.", {}},
        {"The books I read were the best.", {}},
        {"The files created were the same.", {}},
    };
    testing::expect_lints(rule, theyre_there_lexicon(), cases,
                          {"It looks like this is a typo, did you mean `where`?", LintKind::Typo, 127});
}

}  // namespace
}  // namespace lexoran_core
