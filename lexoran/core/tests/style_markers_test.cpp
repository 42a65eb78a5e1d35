// Style markers: filler words with their comma, hedging, overused words with a stub thesaurus,
// a discourse marker opening a sentence, and contractions written out.
#include <gtest/gtest.h>

#include "common/utf8.h"
#include "linting/lint_group.h"
#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/curated.h"
#include "rules/style/style_markers.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::Suggestion;
using linting::kit::TableRule;
using linting::style_markers::BoringWords;
using linting::style_markers::DiscourseMarkers;
using testing::insert_after;
using testing::Lexicon;
using testing::lint;
using testing::remove;
using testing::replace;
using testing::RuleCase;

TEST(FillerWords, TheFillerWithItsSpaceOrItsComma) {
    TableRule rule(linting::style_markers::kFillerWords);
    const RuleCase cases[] = {
        {"I⟦ uh⟧ think", {lint(remove())}},
        {"⟦Uh ⟧I think", {lint(remove())}},
        // Removing the comma too leaves one comma, not two.
        {"I,⟦ uh,⟧ think", {lint(remove())}},
        {"Well,⟦ um,⟧ I see", {lint(remove())}},
        {"I think so.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"Remove this unnecessary filler word.", LintKind::Miscellaneous, 31});
}

// These lints carry no suggestion, hence the empty `lint()`: the rule points at the phrase and
// leaves the rewording to the writer. "So to speak" also hedges in ordinary English, yet it must
// pass.
TEST(Hedging, ThePhrasesInAnyCase) {
    TableRule rule(linting::style_markers::kHedging);
    const RuleCase cases[] = {
        {"Here ⟦I would argue that⟧ it works.", {lint()}},
        {"⟦i would argue that⟧ it works", {lint()}},
        {"It works ⟦to a certain degree⟧.", {lint()}},
        {"It is, so to speak, done.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"You're hedging.", LintKind::Miscellaneous, 31});
}

// The thesaurus is passed in as a callback, so the expected synonyms depend on this stub and not
// on real data.
TEST(BoringWords, AtMostFiveSynonymsInTheWordsCase) {
    BoringWords rule([](std::u32string_view word, const TokenKind&) {
        std::vector<Suggestion> out;
        // With no synonyms the word is still flagged, only without suggestions; the third case
        // covers this.
        if (word == U"interesting") return out;
        // Six candidates against a limit of five: the rule must keep the first five in order and
        // drop "awfully". With five or fewer here, the limit would go untested.
        for (std::string_view s : {"really", "truly", "extremely", "highly", "deeply", "awfully"}) {
            // The case is matched here, in the stub, from the word as the rule hands it over.
            // "Very" gives "Really" only if the rule passes the word on with its capital.
            out.push_back(Suggestion::replace_with_match_case_str(s, word));
        }
        return out;
    });
    const RuleCase cases[] = {
        {"It is ⟦very⟧ good.",
         {lint(replace("really"), replace("truly"), replace("extremely"), replace("highly"), replace("deeply"))}},
        {"⟦Very⟧ good.",
         {lint(replace("Really"), replace("Truly"), replace("Extremely"), replace("Highly"), replace("Deeply"))
              .message("“Very” is a boring word. Try something a little more exotic.")}},
        {"It is ⟦interesting⟧.",
         {lint().message("“interesting” is a boring word. Try something a little more exotic.")}},
        {"It is good.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"“very” is a boring word. Try something a little more exotic.", LintKind::Enhancement, 127});

    // The cases above drive the rule directly, which says nothing about whether users see it. This
    // part checks that the curated group leaves both word-level rules off by default.
    auto group = linting::new_curated(spell::FstDictionary::DICT());
    EXPECT_FALSE(group.config.is_rule_enabled("BoringWords"));
    EXPECT_FALSE(group.config.is_rule_enabled("AvoidContractions"));
}

// A small lexicon with fixed word classes and tags, so that the cases below don't hang on the real
// tagger's choices. It is built on the first call and then shared. A new case that depends on the
// class of another word needs an entry here.
const Lexicon& tagged() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"the", testing::determiner(), UPOS::DET},
        {"plan", testing::noun(), UPOS::NOUN},
        {"quickly", testing::adverb(), UPOS::ADV},
        {"of", DictWordMetadata{.preposition = true}, UPOS::ADP},
        {"we", testing::pronoun({.is_personal = true, .is_subject = true}), UPOS::PRON},
        {"it", testing::pronoun({.is_personal = true, .is_subject = true}), UPOS::PRON},
    });
    return lexicon;
}

// The fix inserts a comma after the covered text, so "However the plan" becomes "However, the
// plan". An adverb next ("However quickly") or a preposition ("Instead of") makes the opening word
// part of a larger phrase, and no comma is due. Position alone isn't enough: "Moreover we left" is
// flagged, but "Therefore we left" is not, though both open a sentence before the same pronoun.
TEST(DiscourseMarkers, OnlyTheMarkerThatOpensTheSentence) {
    DiscourseMarkers rule;
    const RuleCase cases[] = {
        {"⟦However⟧ the plan failed.", {lint(insert_after(","))}},
        {"We failed. ⟦Moreover⟧ we left.", {lint(insert_after(","))}},
        {"⟦On the other hand⟧ it works.", {lint(insert_after(","))}},
        {"However, the plan failed.", {}},
        {"However quickly we ran, we lost.", {}},
        {"Instead of the plan, we left.", {}},
        {"We, therefore we left.", {}},
        {"Thus the name.", {}},
        {"We failed. Therefore we left. Indeed we did.", {}},
        {"Nowadays everyone has a phone.", {}},
        {"Otherwise it can fail.", {}},
        {"Instead it runs.", {}},
        {"Notwithstanding the above, it runs.", {}},
        {"", {}},
    };
    testing::expect_lints(rule, tagged(), cases,
                          {"Discourse markers at the beginning of a sentence should be followed by a comma.",
                           LintKind::Punctuation, 31});
}

// Expansions aren't built by splitting the word: "can't" gives the single word "cannot", and
// "won't" gives "will not". The curly apostrophe must match like the straight one, and a double
// contraction expands in one step.
TEST(AvoidContractions, TheExpansionInTheContractionsCase) {
    TableRule rule(linting::style_markers::kAvoidContractions);
    const RuleCase cases[] = {
        {"⟦Don't⟧ go.", {lint(replace("Do not"))}},
        {"I ⟦CAN'T⟧", {lint(replace("CANNOT"))}},
        {"it ⟦couldn't've⟧ been", {lint(replace("could not have"))}},
        {"we ⟦won’t⟧ go", {lint(replace("will not"))}},
        {"y'all", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"Consider expanding this contraction.", LintKind::Style, 63});
}

}  // namespace
}  // namespace lexoran_core
