// Comparisons: "then" and "than", "that" for "than", a doubled degree, and "more" before an
// adjective that has an inflected form (off unless switched on).
#include <gtest/gtest.h>

#include "linting/lint_group.h"
#include "linting/table_rule.h"
#include "lexicon/regular_adjectives.h"
#include "rule_harness.h"
#include "rules/curated.h"
#include "rules/grammar/comparisons.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

// Makes adjective metadata from a degree, so the adjectives in the fixture below differ in
// spelling and degree alone. Where two words with the same degree and tag get different results,
// as "bigger" and "better" do under kThatThan, the rule must be deciding on the word itself.
DictWordMetadata degree(Degree d) { return testing::adjective({.degree = d}); }

// Serves as the lexicon for the fixture sentences and, in the MoreAdjective test, also as the
// dictionary that confirms inflected forms. A word added here can therefore change a result there:
// the "most sad" case relies on "saddest" having no row.
const Lexicon& comparisons_lexicon() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. "better" and "best" are listed beside "good" because no ending added to "good" would
    // spell them.
    static const Lexicon lexicon = Lexicon::fixture({
        {"taller", degree(Degree::Comparative), UPOS::ADJ},
        {"bigger", degree(Degree::Comparative), UPOS::ADJ},
        {"biggest", degree(Degree::Superlative), UPOS::ADJ},
        {"clearer", degree(Degree::Comparative), UPOS::ADJ},
        {"faster", degree(Degree::Comparative), UPOS::ADJ},
        {"better", degree(Degree::Comparative), UPOS::ADJ},
        {"best", degree(Degree::Superlative), UPOS::ADJ},
        {"prettier", degree(Degree::Comparative), UPOS::ADJ},
        {"prettiest", degree(Degree::Superlative), UPOS::ADJ},
        {"less", degree(Degree::Comparative), UPOS::ADJ},
        {"happiest", degree(Degree::Superlative), UPOS::ADJ},
        {"happy", degree(Degree::Positive), UPOS::ADJ},
        {"sad", degree(Degree::Positive), UPOS::ADJ},
        {"big", degree(Degree::Positive), UPOS::ADJ},
        {"good", degree(Degree::Positive), UPOS::ADJ},
        {"human", degree(Degree::Positive), UPOS::ADJ},
        {"well", degree(Degree::Positive), UPOS::ADJ},
        {"important", degree(Degree::Positive), UPOS::ADJ},
        {"he", testing::pronoun({.is_personal = true, .is_subject = true}), UPOS::PRON},
        {"the", testing::determiner(), UPOS::DET},
    });
    return lexicon;
}

// One rule works in both directions. "than" is suggested where the comparison goes on after the
// word, as in "taller then me"; in "bigger then." nothing follows and the text stays clean. A
// capital carries over to the replacement ("Than" gives "Then"), while the message keeps the
// lower-case word.
TEST(ThenThan, EitherWordForTheOther) {
    TableRule rule(linting::comparisons::kThenThan);
    const RuleCase cases[] = {
        {"She is taller ⟦then⟧ me.", {lint(replace("than")).message("Did you mean `than`?")}},
        {"It is more important ⟦then⟧ ever.", {lint(replace("than")).message("Did you mean `than`?")}},
        {"I would rather ⟦then⟧ wait.", {lint(replace("than")).message("Did you mean `than`?")}},
        {"Wait until ⟦than⟧.", {lint(replace("then")).message("Did you mean `then`?")}},
        {"⟦Than⟧ again, no.", {lint(replace("Then")).message("Did you mean `then`?")}},
        {"It was more then that.", {}},
        {"It is bigger then.", {}},
    };
    // The message depends on the direction, so each flagged case sets its own and takes the kind
    // from these defaults.
    testing::expect_lints(rule, comparisons_lexicon(), cases, {"", LintKind::Miscellaneous, 31});
}

// A comparative before "that" is not enough for a lint: "bigger that the old one" is flagged,
// "faster that way" is not. "better" has the same degree and tag as "bigger" in the fixture, yet
// must stay quiet before the same words.
TEST(ThatThan, ThatAfterAComparative) {
    TableRule rule(linting::comparisons::kThatThan);
    const RuleCase cases[] = {
        {"It is bigger ⟦that⟧ the old one.", {lint(replace("than"))}},
        {"It is better that the old one.", {}},
        {"It is faster that way.", {}},
        // "that" opens a clause with its own subject.
        {"It became clearer that he left.", {}},
    };
    testing::expect_lints(rule, comparisons_lexicon(), cases,
                          {"This looks like a comparison that should use `than` rather than `that`.", LintKind::Typo,
                           31});
}

// The marked span covers both words, so the replacement drops the adverb. When the degrees agree
// there is one suggestion, the adjective alone. When they conflict there are two, first the
// adjective as written and then its other degree: "more best" gives "best", then "better". The
// capital of "Most" moves to the adjective, giving "Bigger" and "Biggest".
TEST(AdjectiveDoubleDegree, RedundantAndConflictingDegrees) {
    TableRule rule(linting::comparisons::kAdjectiveDoubleDegree);
    constexpr const char* kConflict = "The degree of the adverb conflicts with the degree of the adjective.";
    const RuleCase cases[] = {
        {"⟦more prettier⟧", {lint(replace("prettier"))}},
        {"⟦most prettiest⟧",
         {lint(replace("prettiest"))
              .message("Using `most` and the superlative form of the adjective together is redundant.")}},
        {"⟦more best⟧", {lint(replace("best"), replace("better")).message(kConflict).kind(LintKind::WordChoice)}},
        {"⟦Most bigger⟧", {lint(replace("Bigger"), replace("Biggest")).message(kConflict).kind(LintKind::WordChoice)}},
        {"most less", {}},
    };
    // These defaults describe "more" with a comparative. The "most prettiest" case replaces the
    // message, and the two conflicting cases replace both message and kind.
    testing::expect_lints(rule, comparisons_lexicon(), cases,
                          {"Using `more` and the comparative form of the adjective together is redundant.",
                           LintKind::Redundancy, 126});
}

TEST(AdjectiveDegrees, OtherDegreeAndCandidates) {
    // The lookup goes from comparative to superlative and back, for irregular pairs as well as for
    // "-er" and "-est".
    EXPECT_EQ(other_degree_of(U"best"), U"better");
    EXPECT_EQ(other_degree_of(U"worse"), U"worst");
    EXPECT_EQ(other_degree_of(U"bigger"), U"biggest");
    EXPECT_EQ(other_degree_of(U"biggest"), U"bigger");
    // "less" has no counterpart here, so the result is empty and callers must check it before use.
    // The rule test above likewise expects no lint for "most less".
    EXPECT_EQ(other_degree_of(U"less"), std::nullopt);
    // Candidates are spellings to try, not known words: first the plain ending, then the adjusted
    // form. "big" doubles its last letter, "nice" drops its "e", and "happy" turns "y" into "i",
    // so "happy" with "er" gives "happyer", then "happier". The vectors are compared whole, so
    // order and count matter too.
    EXPECT_EQ(get_degree_candidates(U"big", U"er"), (std::vector<std::u32string>{U"biger", U"bigger"}));
    EXPECT_EQ(get_degree_candidates(U"nice", U"est"), (std::vector<std::u32string>{U"niceest", U"nicest"}));
    EXPECT_EQ(get_degree_candidates(U"happy", U"er"), (std::vector<std::u32string>{U"happyer", U"happier"}));
    // An empty word has no last letter to adjust, and the result is an empty list, not the bare
    // ending.
    EXPECT_TRUE(get_degree_candidates(U"", U"er").empty());
}

TEST(MoreAdjective, InflectedFormsTheDictionaryConfirms) {
    // The rule needs a dictionary argument because it suggests an inflected form only if the word
    // list holds it. For "most happy" the possible spellings are "happyest" and "happiest", and
    // only the second has a row. "more good" gives "better", which no ending could produce.
    TableRule rule(linting::comparisons::kMoreAdjective, {.dictionary = comparisons_lexicon().dictionary()});
    const RuleCase cases[] = {
        {"⟦more big⟧", {lint(replace("bigger"))}},
        {"⟦most happy⟧", {lint(replace("happiest"))}},
        {"⟦more good⟧", {lint(replace("better"))}},
        {"more human", {}},
        {"more happy than sad", {}},
        {"most well-known", {}},
        // "saddest" is not in the dictionary.
        {"most sad", {}},
    };
    testing::expect_lints(rule, comparisons_lexicon(), cases,
                          {"This is not an error, but an inflected form of this adjective also exists",
                           LintKind::Style, 127});

    // The rule object above is created directly, so its cases pass whatever the default setting
    // is. This asks the curated group, built on the full dictionary, whether the rule is enabled
    // there.
    auto group = linting::new_curated(spell::FstDictionary::DICT());
    EXPECT_FALSE(group.config.is_rule_enabled("MoreAdjective"));
}

// Repeats key cases with real word data, to show that the results do not depend on the
// hand-written rows. "Back then it was cheaper" has its comparative after "then", so nothing is
// flagged.
TEST(Comparisons, OnTheRealLexicon) {
    TableRule then_than(linting::comparisons::kThenThan);
    const RuleCase cases[] = {
        {"She is taller ⟦then⟧ me.", {lint(replace("than")).message("Did you mean `than`?")}},
        {"We ate, and then we left. Back then it was cheaper.", {}},
    };
    testing::expect_lints(then_than, Lexicon::real(), cases, {"", LintKind::Miscellaneous, 31});
    TableRule that_than(linting::comparisons::kThatThan);
    // "larger" has no row in the fixture, so here its comparative degree has to come from the real
    // lexicon.
    const RuleCase thats[] = {{"It became clearer that he left.", {}}, {"It is larger ⟦that⟧ the old one.", {lint(replace("than"))}}};
    testing::expect_lints(that_than, Lexicon::real(), thats,
                          {"This looks like a comparison that should use `than` rather than `that`.", LintKind::Typo,
                           31});
}

}  // namespace
}  // namespace lexoran_core
