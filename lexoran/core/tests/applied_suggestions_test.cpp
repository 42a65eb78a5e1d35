// A rule's fix must not be flagged itself: each suggestion each rule makes in its own examples
// (see own_sentences.h: every rule text and table, found by discovery) is applied, and the
// whole curated group, with the curated configuration, must then find nothing at that place.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "own_sentences.h"

namespace lexoran_core {
namespace {

using linting::LintGroup;

TEST(AppliedSuggestions, DrawNoFindingWhereTheyFix) {
    testing::GatheredSentences gathered = testing::every_own_sentence();
    LintGroup alone = testing::curated_group();
    LintGroup whole = testing::curated_group();
    for (const auto& sentence : gathered.sentences) {
        for (const auto& failure : testing::findings_at_fixes(alone, whole, sentence)) ADD_FAILURE() << failure;
    }
}

// A rule whose fix is itself a misspelling: the spelling check flags the place it fixed.
TEST(AppliedSuggestions, AFixThatIsFlaggedFails) {
    constexpr std::string_view kMisspellingFix = R"(expr main colour
let message "m"
let description "d"
let becomes "colr"
test "The colour red." "The colr red."
)";
    LintGroup alone = testing::curated_group();
    LintGroup whole = testing::curated_group();
    for (LintGroup* group : {&alone, &whole}) {
        linting::rill_rules::add_rill_linter(*group, "Fixture", kMisspellingFix);
        group->config.set_rule_enabled("Fixture", true);
    }
    testing::GatheredSentences gathered;
    testing::add_rill_sentences(gathered, "Fixture", "fixture.rill", kMisspellingFix);
    ASSERT_EQ(gathered.sentences.size(), 1u);
    EXPECT_EQ(testing::findings_at_fixes(alone, whole, gathered.sentences[0]),
              std::vector<std::string>{"fixture.rill line 5 (Fixture): \"colour\" fixed to \"colr\" gives "
                                       "\"The colr red.\", where SpellCheck finds \"colr\""});
}

TEST(AppliedSuggestions, TheFixedPlace) {
    using linting::Suggestion;
    struct Case {
        Suggestion fix;
        std::u32string_view text;
        Span place;
    };
    // "one two three" with "two" fixed.
    const Case cases[] = {
        {Suggestion::replace_with(U"2"), U"one 2 three", Span(4, 5)},
        {Suggestion::insert_after(U"!"), U"one two! three", Span(7, 8)},
        {Suggestion::remove(), U"one  three", Span(4, 4)},
    };
    for (const auto& c : cases) {
        auto applied = testing::apply_fix(U"one two three", Span(4, 7), c.fix);
        EXPECT_EQ(applied.text, c.text);
        EXPECT_EQ(applied.place, c.place);
    }
    // An empty place is covered by a finding across it only.
    EXPECT_TRUE(testing::covers(Span(3, 5), Span(4, 4)));
    EXPECT_FALSE(testing::covers(Span(0, 4), Span(4, 4)));
    EXPECT_FALSE(testing::covers(Span(4, 9), Span(4, 4)));
    EXPECT_FALSE(testing::covers(Span(0, 4), Span(4, 5)));
    EXPECT_TRUE(testing::covers(Span(4, 5), Span(0, 5)));
}

}  // namespace
}  // namespace lexoran_core
