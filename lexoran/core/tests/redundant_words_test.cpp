// Redundant words: a time period after am or pm, "more better", "over 50 plus", an acronym
// with its last word, and "quite" and "quiet" swapped.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/style/redundant_words.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// The flags are assigned, not added, so any orthography flags already in the entry are replaced.
// The argument is a copy, and the caller's entry stays as it was.
DictWordMetadata with_apostrophe(DictWordMetadata m) {
    m.orth_info = OrthFlags::APOSTROPHE;
    return m;
}

// The degree of each adjective matters to MoreBetter, and the is_degree mark on adverbs separates
// "very", "not" and "indeed" from "also" in the QuiteQuiet cases.
const Lexicon& redundant_words_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"better", testing::adjective({.degree = Degree::Comparative})},
        {"best", testing::adjective({.degree = Degree::Superlative})},
        {"good", testing::adjective({.degree = Degree::Positive})},
        {"here", testing::adverb()},
        {"enough", testing::adverb()},
        {"understand", testing::verb()},
        {"don't", with_apostrophe(testing::verb({.is_auxiliary = true}))},
        {"very", testing::adverb({.is_degree = true})},
        {"not", testing::adverb({.is_degree = true})},
        {"also", testing::adverb()},
        {"indeed", testing::adverb({.is_degree = true})},
    });
    return lexicon;
}

TEST(AmInTheMorning, TheIndicatorOrThePeriod) {
    TableRule rule(linting::redundant_words::kAmInTheMorning);
    // The lint begins with the space before "am" or "pm", and both replacements begin with a space
    // as well, so "7 am in the morning" turns into "7 am" or "7 in the morning". The hour may be
    // in digits or spelled out.
    const RuleCase cases[] = {
        {"We met at 7⟦ am in the morning⟧.", {lint(replace(" am"), replace(" in the morning"))}},
        {"at 9⟦ pm at night⟧", {lint(replace(" pm"), replace(" at night"))}},
        {"at seven⟦ pm in the evening⟧", {lint(replace(" pm"), replace(" in the evening"))}},
        {"at 7 am in the morn", {}},
        // "am" is the verb: no time before it.
        {"I am in the morning shift.", {}},
    };
    testing::expect_lints(
        rule, Lexicon::real(), cases,
        {"The time period is redundant because it repeats what's already specified by the AM/PM indicator.",
         LintKind::Redundancy, 50});
}

TEST(MoreBetter, TheAdjectiveAloneWithTheDegreeNamed) {
    TableRule rule(linting::redundant_words::kMoreBetter);
    // The remaining adjective takes over the capital of the dropped word, so "Most best" becomes
    // "Best". The message quotes the first word as typed, "Most", and names the degree found.
    // "good" is a positive form, so "more good" is no doubling.
    const RuleCase cases[] = {
        {"⟦more better⟧",
         {lint(replace("better")).message("better is already in the comparative form, the more is redundant")}},
        {"⟦Most best⟧", {lint(replace("Best")).message("best is already in the superlative form, the Most is redundant")}},
        {"more good", {}},
    };
    testing::expect_lints(rule, redundant_words_lexicon(), cases, {"", LintKind::Redundancy, 127});
}

TEST(OverPlus, BothWaysOfDroppingOne) {
    TableRule rule(linting::redundant_words::kOverPlus);
    // One suggestion drops the plus, the other drops "over", and the number may be digits or
    // several words. For "Over 50 plus" the second suggestion is "50 Plus", with a capital on the
    // word after the digits. In "plus size" and "plus-size" the plus belongs to what follows, so
    // nothing is reported.
    const RuleCase cases[] = {
        {"⟦over 50 plus⟧", {lint(replace("over 50"), replace("50 plus"))}},
        {"⟦over fifty thousand plus⟧", {lint(replace("over fifty thousand"), replace("fifty thousand plus"))}},
        {"⟦over 50+⟧", {lint(replace("over 50"), replace("50+"))}},
        {"⟦Over 50 plus⟧", {lint(replace("Over 50"), replace("50 Plus"))}},
        {"over 50 plus size", {}},
        {"over 50 plus-size", {}},
        {"over 50 PLUS", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"It's redundant to use both `over` and `plus`.", LintKind::Redundancy, 127});
}

TEST(RedundantAcronyms, PluralsCapitalsAndTheCapitalsOnlyRow) {
    TableRule rule(linting::redundant_words::kRedundantAcronyms);
    // The number of the last word moves to the suggestions: "ATM machines" gives "ATMs" and
    // "automated teller machines". Capitals spread to the full phrase only when the last word has
    // them too, so "PIN number" offers a lower-case phrase. "USD dollars" keeps a bare "USD". The
    // acronym itself must be in capitals, which leaves "pin number" alone.
    const RuleCase cases[] = {
        {"⟦ATM machines⟧",
         {lint(replace("ATMs"), replace("automated teller machines"), replace("automatic teller machines"))}},
        {"⟦ATM MACHINE⟧",
         {lint(replace("ATM"), replace("AUTOMATED TELLER MACHINE"), replace("AUTOMATIC TELLER MACHINE"))}},
        {"⟦USD dollars⟧", {lint(replace("USD"), replace("US dollars"))}},
        {"⟦PIN number⟧", {lint(replace("PIN"), replace("personal identification number"))}},
        {"⟦GOP Party⟧", {lint(replace("GOP"), replace("Grand Old Party"))}},
        {"GOP Partys", {}},
        {"pin number", {}},
        {"ATM card", {}},
    };
    testing::expect_lints(
        rule, Lexicon::real(), cases,
        {"The acronym's last letter already stands for the last word. Use just the acronym or the full phrase.",
         LintKind::Redundancy, 127});
}

TEST(QuiteQuiet, EachWordWhereTheOtherBelongs) {
    TableRule rule(linting::redundant_words::kQuiteQuiet);
    constexpr const char* kQuiet =
        "‘Quiet’ might be a typo here. It means ‘not noisy’ but you might be trying to say ‘quite’ (rather).";
    // Only the case with "very" before "quite" expects this message; the others take kQuiet from
    // the shared expectation at the end.
    constexpr const char* kQuite =
        "‘Quite’ might be a typo here. It means ‘rather’ but you might be trying to say ‘quiet’ (not noisy).";
    // "quiet" is reported before an adjective or after "don't", but not before the adverbs "here"
    // and "enough". "quite" is reported after "very" at the end of a sentence. "not" is marked as
    // a degree adverb as well, yet "not quite" is good English and must pass, and so must "indeed
    // quite good", where an adjective follows.
    const RuleCase cases[] = {
        {"It is ⟦quiet⟧ good.", {lint(replace("quite"))}},
        {"I don't ⟦quiet⟧ understand.", {lint(replace("quite"))}},
        {"It is very ⟦quite⟧.", {lint(replace("quiet")).message(kQuite)}},
        {"It is ⟦Quiet⟧ good.", {lint(replace("Quite"))}},
        {"It is quiet here.", {}},
        {"It is not quite.", {}},
        {"It is also quite good.", {}},
        {"It is indeed quite good.", {}},
        {"It was quiet enough to sleep.", {}},
    };
    testing::expect_lints(rule, redundant_words_lexicon(), cases, {kQuiet, LintKind::Typo, 63});
}

}  // namespace
}  // namespace lexoran_core
