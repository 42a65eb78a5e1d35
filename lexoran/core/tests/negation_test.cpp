// A wrong negative prefix on an unknown word, and "that that".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/negation.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// Built once on the first call and then shared by reference, so the tests must treat it as
// read-only. It serves both as the lexicon handed to the harness and, in the first test, as the
// rule's own dictionary, so this list decides which swapped prefixes count as known words.
// "inable" is listed to give "deable" three known results, and "unpossible" has to stay out or its
// rows would stop being flagged.
const Lexicon& negation_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"impossible", testing::adjective(), UPOS::ADJ},
        {"unhappy", testing::adjective(), UPOS::ADJ},
        {"disarm", testing::verb(), UPOS::VERB},
        {"inable", testing::adjective(), UPOS::ADJ},
        {"unable", testing::adjective(), UPOS::ADJ},
        {"disable", testing::verb(), UPOS::VERB},
        {"think", testing::verb(), UPOS::VERB},
        {"sure", testing::adjective(), UPOS::ADJ},
        {"is", testing::verb(), UPOS::AUX},
        {"true", testing::adjective(), UPOS::ADJ},
    });
    return lexicon;
}

// The brackets ⟦ ⟧ mark the span that must be flagged, and a row with an empty list must give no
// lint at all.
TEST(WrongNegative, SwappedPrefixesTheDictionaryKnows) {
    TableRule rule(linting::negation::kWrongNegative, {.dictionary = negation_lexicon().dictionary()});
    // Expected in place of the default message when more than one swap is known, as with "deable",
    // which yields "disable", "inable" and "unable".
    constexpr const char* kMany = "Could one of these be the negative word you intended?";
    // The quiet rows differ in their reason: "unhappy", "disarm" and "inable" are in the fixture,
    // while "unzorp" is unknown but no other prefix turns it into a known word. "Dearm" becomes
    // "Disarm", keeping its capital.
    const RuleCase cases[] = {
        {"It is ⟦unpossible⟧.", {lint(replace("impossible"))}},
        {"⟦Unpossible⟧, it is.", {lint(replace("Impossible"))}},
        // Both known swaps, in prefix order; "in" is not tried again for a word that has it.
        {"I am ⟦deable⟧.", {lint(replace("disable"), replace("inable"), replace("unable")).message(kMany)}},
        {"I am ⟦imable⟧.", {lint(replace("disable"), replace("inable"), replace("unable")).message(kMany)}},
        {"unhappy disarm inable", {}},
        {"defo Defo DEFO dys non", {}},
        {"unzorp", {}},
        // Paths, identifiers and acronyms are not misspelled words.
        {"Open /deable/x or ~/imable and @imable.", {}},
        {"The ⟦Dearm⟧ key, not the DEARM key.", {lint(replace("Disarm"))}},
    };
    testing::expect_lints(rule, negation_lexicon(), cases,
                          {"Could this be the negative word you intended?", LintKind::WordChoice, 62});
}

// "img", "dev" and "dep" begin with the letters of the prefixes "im" and "de" and must still stay
// quiet with the full dictionary. The "unpossible" row shows that the rule does fire here, so the
// silence of the first row means something.
TEST(WrongNegative, AbbreviationsOnTheRealLexicon) {
    TableRule rule(linting::negation::kWrongNegative, {.dictionary = Lexicon::real().dictionary()});
    const RuleCase cases[] = {
        {"Mount the disk img file from the libc6-dev package with apt-get build-dep.", {}},
        {"It is ⟦unpossible⟧.", {lint(replace("impossible"))}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"Could this be the negative word you intended?", LintKind::WordChoice, 62});
}

// The replacement takes its capital from the first "that". A line break between the words counts
// as a plain gap, while a comma separates them. The last two rows depend on the fixture listing
// "think" as a verb and "sure" as an adjective.
TEST(ThatWhich, TheDoubledThat) {
    TableRule rule(linting::negation::kThatWhich);
    const RuleCase cases[] = {
        {"It was ⟦that that⟧ mattered.", {lint(replace("that which"))}},
        {"⟦That that⟧ mattered.", {lint(replace("That which"))}},
        {"⟦That THAT⟧ mattered.", {lint(replace("That which"))}},
        {"It was ⟦that\nthat⟧ mattered.", {lint(replace("that which"))}},
        {"THAT that mattered.", {}},
        {"that, that", {}},
        // After a verb or an adjective the first "that" is a conjunction.
        {"I think that that is true.", {}},
        {"I am sure that that is true.", {}},
    };
    testing::expect_lints(rule, negation_lexicon(), cases,
                          {"“that that” sometimes means “that which”, which is clearer.", LintKind::Repetition, 126});
}

}  // namespace
}  // namespace lexoran_core
