// Redundant and intensified wording: stacked additive adverbs, two adverbs of frequency,
// "increasingly more", "self-" with a reflexive, "very unique", "very less", "way to" and
// "wide used".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/style/intensifiers.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// Runs eight rule tables over short texts and compares the lints they give with those listed
// beside the text. The part between ⟦ and ⟧ is the span that must be flagged, and an empty list
// means the text must pass without a lint. The braces closing an expect_lints call hold the
// message, kind and priority that apply unless a case sets its own. Five tests parse with the
// small lexicon built here, so their results depend on its metadata; the other three use the real
// one.
const Lexicon& intensifiers_lexicon() {
    // Entries with a third field also fix the part-of-speech tag. The frequency flag sits on words
    // such as "only", "ever", "once" and "daily" as well, so the cases that leave "only ever" or
    // "twice daily" alone test the rule's exceptions and not a gap in the lexicon.
    static const Lexicon lexicon = Lexicon::fixture({
        {"often", testing::adverb({.is_frequency = true})},
        {"always", testing::adverb({.is_frequency = true})},
        {"only", testing::adverb({.is_frequency = true})},
        {"ever", testing::adverb({.is_frequency = true})},
        {"difficult", testing::adjective()},
        {"people", testing::noun({.is_plural = true})},
        {"very", testing::adverb({.is_degree = true})},
        {"too", testing::adverb({.is_degree = true})},
        {"quite", testing::adverb({.is_degree = true})},
        {"so", testing::adverb({.is_degree = true})},
        {"much", testing::adverb({.is_degree = true})},
        {"slightly", testing::adverb({.is_degree = true})},
        {"hardly", testing::adverb({.is_degree = true})},
        {"again", testing::adverb({.is_frequency = true})},
        {"once", testing::adverb({.is_frequency = true})},
        {"never", testing::adverb({.is_frequency = true})},
        {"twice", testing::adverb({.is_frequency = true})},
        {"daily", testing::adverb({.is_frequency = true})},
        {"themselves", testing::pronoun({.is_plural = true, .is_reflexive = true})},
        {"itself", testing::pronoun({.is_singular = true, .is_reflexive = true})},
        {"big", testing::adjective(), UPOS::ADJ},
        {"healthy", testing::adjective(), UPOS::ADJ},
        {"living", testing::noun(), UPOS::NOUN},
        {"the", testing::determiner(), UPOS::DET},
        {"is", testing::verb(), UPOS::AUX},
    });
    return lexicon;
}

// Each adverb in the matched run becomes one suggestion, in text order, and the message lists the
// same words. A repeated adverb ("Too too") is not a pair of distinct ones, and "as well" inside
// "as well as" is not counted. "also too" passes by itself but is flagged before "as well as".
TEST(RedundantAdditiveAdverbs, DistinctAdverbsWhateverTheirCase) {
    TableRule rule(linting::intensifiers::kRedundantAdditiveAdverbs);
    const RuleCase cases[] = {
        {"⟦also too as well⟧",
         {lint(replace("also"), replace("too"), replace("as well"))
              .message("Use just one of `also` or `too` or `as well`.")}},
        {"⟦too also⟧", {lint(replace("too"), replace("also")).message("Use just one of `too` or `also`.")}},
        {"⟦also too⟧ as well as", {lint(replace("also"), replace("too")).message("Use just one of `also` or `too`.")}},
        {"also too", {}},
        {"Also too", {}},
        {"too as well as", {}},
        {"too too", {}},
        {"Too too", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"", LintKind::Redundancy, 31});
}

// Two different frequency adverbs are flagged when side by side or parted by a comma, but a full
// stop between them ends the search. Repeating one adverb passes, whatever its case. The "or" in
// the last case comes after the verb, so it does not turn the pair into a list of alternatives.
TEST(MultipleFrequencyAdverbs, WithinOneSentence) {
    TableRule rule(linting::intensifiers::kMultipleFrequencyAdverbs);
    const RuleCase cases[] = {
        {"We ⟦often always⟧ go.", {lint()}},
        {"We ⟦often, always⟧ go.", {lint().message("The adverbs of frequency ‘often’ and ‘always’ are either redundant or contradictory")}},
        {"We often often go.", {}},
        {"We Often often go.", {}},
        {"We only ever go.", {}},
        {"We met once again.", {}},
        {"We never ever go.", {}},
        {"Take it twice daily.", {}},
        {"I often. Always", {}},
        // Alternatives in a list, not two adverbs on one verb.
        {"Set it to always, never, or default.", {}},
        {"Pick always, never or auto.", {}},
        {"The modes are auto, always, never.", {}},
        {"We ⟦often, always⟧ go or stay.", {lint()}},
    };
    testing::expect_lints(rule, intensifiers_lexicon(), cases,
                          {"The adverbs of frequency ‘often’ and ‘always’ are either redundant or contradictory",
                           LintKind::Usage, 127});
}

// The replacement doubles the comparative and takes over the capital, so "Increasingly less"
// becomes "Less and less". Before the plural noun "people" the phrase passes.
TEST(RedundantProgressiveComparative, MoreAndMore) {
    TableRule rule(linting::intensifiers::kRedundantProgressiveComparative);
    const RuleCase cases[] = {
        {"⟦increasingly more⟧ difficult", {lint(replace("more and more"))}},
        {"⟦Increasingly less⟧ often",
         {lint(replace("Less and less"))
              .message("This phrasing is redundant; use a direct comparative like `less and less`.")}},
        {"increasingly more people", {}},
    };
    testing::expect_lints(rule, intensifiers_lexicon(), cases,
                          {"This phrasing is redundant; use a direct comparative like `more and more`.",
                           LintKind::Redundancy, 31});
}

// The first suggestion keeps "self" and drops the reflexive; the second does the reverse. One word
// may stand between them: "to" goes away with the reflexive ("self-harm"), while the object "it"
// stays ("self-host it"). "hisself" matches without being in the lexicon.
TEST(RedundantSelf, TheTwoWaysOfSayingItOnce) {
    TableRule rule(linting::intensifiers::kRedundantSelf);
    const RuleCase cases[] = {
        {"They ⟦self-censor themselves⟧.", {lint(replace("self-censor"), replace("censor themselves"))}},
        {"They ⟦self censor themselves⟧.", {lint(replace("self censor"), replace("censor themselves"))}},
        {"⟦self-harm to themselves⟧", {lint(replace("self-harm"), replace("harm to themselves"))}},
        {"⟦self-host it themselves⟧", {lint(replace("self-host it"), replace("host it themselves"))}},
        {"⟦self-teach hisself⟧", {lint(replace("self-teach"), replace("teach hisself"))}},
        {"It is self-harm itself.", {}},
    };
    testing::expect_lints(rule, intensifiers_lexicon(), cases,
                          {"Avoid redundancy by using `self` only once.", LintKind::Redundancy, 127});
}

// The first suggestion drops the adverb and the rest keep it with another adjective. The capital
// moves to whichever word now comes first: "Quite unique" gives "Unique" and "Quite special".
TEST(VeryUnique, UniqueAloneFirst) {
    TableRule rule(linting::intensifiers::kVeryUnique);
    const RuleCase cases[] = {
        {"It is ⟦very unique⟧.",
         {lint(replace("unique"), replace("very special"), replace("very rare"), replace("very unusual"))}},
        {"⟦Quite unique⟧",
         {lint(replace("Unique"), replace("Quite special"), replace("Quite rare"), replace("Quite unusual"))}},
        {"It is unique.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"`Unique` is absolute, so consider using `unique` alone or a more precise adjective such "
                           "as `special`, `rare`, or `unusual`.",
                           LintKind::WordChoice, 57});
}

// "too less" is replaced by "too few" or "too little", whereas "very" and "quite" get comparisons
// built on "less". Being a degree adverb is not enough to match: "so" carries that flag in the
// lexicon and "so less" still passes.
TEST(VeryLess, TheAdverbDecidesTheWording) {
    TableRule rule(linting::intensifiers::kVeryLess);
    const RuleCase cases[] = {
        {"⟦very less⟧", {lint(replace("a lot less"), replace("far less"), replace("much less"))}},
        {"⟦quite less⟧", {lint(replace("quite a bit less"), replace("quite a lot less"))}},
        {"⟦too less⟧", {lint(replace("too few"), replace("too little"))}},
        {"⟦VERY LESS⟧", {lint(replace("A LOT LESS"), replace("FAR LESS"), replace("MUCH LESS"))}},
        {"so less", {}},
        // The comparisons the message itself advises.
        {"much less", {}},
        {"slightly less", {}},
        {"hardly less", {}},
    };
    testing::expect_lints(rule, intensifiers_lexicon(), cases,
                          {"English does not use words like ‘too’ or ‘very’ to modify ‘less’. • For comparisons, use "
                           "‘far less’ or ‘much less’, etc. • If describing a small amount or quantity, use ‘very "
                           "little’ (furniture, information, traffic, etc.) or ‘very few’ (items, people, things, "
                           "etc.).",
                           LintKind::Usage, 127});
}

// Just the word "to" is flagged, not the whole phrase. "much" is an adverb in the lexicon, so it
// has to match apart from the adjectives. "healthy" is an adjective like "big", yet "the way to
// healthy living" must pass.
TEST(WayTooAdjective, AnAdjectiveOrMuchAfterWayTo) {
    TableRule rule(linting::intensifiers::kWayTooAdjective);
    const RuleCase cases[] = {
        {"It is way ⟦to⟧ big.", {lint(replace("too"))}},
        {"It is way ⟦to⟧ much.", {lint(replace("too"))}},
        {"It is way to surface.", {}},
        {"the way to healthy living", {}},
    };
    testing::expect_lints(rule, intensifiers_lexicon(), cases, {"Did you mean “too”?", LintKind::Miscellaneous, 25});
}

// The span covers "wide" alone, so the past form after it is left untouched.
TEST(WidelyAccepted, TheAdverbBeforeAPastForm) {
    TableRule rule(linting::intensifiers::kWidelyAccepted);
    const RuleCase cases[] = {
        {"It is ⟦wide⟧ accepted.", {lint(replace("widely"))}},
        {"⟦Wide⟧ used", {lint(replace("Widely"))}},
        {"It is widely used.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"Use the adverb `widely` in this context. For example, `widely accepted` or `widely used` "
                           "is standard usage.",
                           LintKind::Miscellaneous, 31});
}

}  // namespace
}  // namespace lexoran_core
