// The texts quoted in full (every stored text's lines also run over the real lexicon in
// rule_examples_test.cpp) pass their test and allows lines over a fixture lexicon too, carry their
// settings, and the statement runner itself tells a holding line from a failing one.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/bytes.h"
#include "expr_support.h"
#include "fixture_dictionary.h"
#include "lexoran_core_data.h"
#include "rill_statements.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using rill::ReplacementStrategy;
using rill::RillLinter;
using rill::RillScope;

// Runs stored rule texts, and small rules written here, through the statement runner. A document
// maker turns each sample into a document, the runner compiles the rule text and checks its test
// and allows lines, and the tests compare the counts and failures it reports. Stored texts use
// documents tagged from a fixture lexicon, while the runner's own tests use plain ones. The last
// test skips rules altogether and feeds hand-made lints to the function that applies suggestions.
DictWordMetadata tagged(UPOS tag) {
    DictWordMetadata m;
    m.pos_tag = tag;
    return m;
}

// The words whose tags the stored texts' patterns read, tagged as a tagger would tag them in
// those sentences; every other word stays unknown and untagged.
const testing::FixtureDictionary& rule_text_lexicon() {
    // Filled once, by the lambda run on the first call, and kept until the program ends, so the
    // returned reference stays valid for every later document.
    static const testing::FixtureDictionary dictionary = [] {
        testing::FixtureDictionary d;
        for (auto noun : {U"activities", U"services", U"data", U"tools", U"expenses", U"package", U"policy",
                          U"list", U"sentence", U"phrase", U"construction", U"examples", U"start"}) {
            d.add(noun, tagged(UPOS::NOUN));
        }
        for (auto verb : {U"includes", U"covers", U"reviewed", U"reimbursed", U"running", U"jumping", U"swimming",
                          U"hosting", U"want", U"go", U"like", U"work", U"stops"}) {
            d.add(verb, tagged(UPOS::VERB));
        }
        for (auto adverb : {U"just", U"never", U"really", U"not", U"then"}) d.add(adverb, tagged(UPOS::ADV));
        for (auto adjective : {U"many", U"eligible", U"awkward", U"parenthetical"}) {
            d.add(adjective, tagged(UPOS::ADJ));
        }
        for (auto pronoun : {U"he", U"she", U"it", U"i", U"they", U"we", U"that"}) d.add(pronoun, tagged(UPOS::PRON));
        d.add(U"is", tagged(UPOS::AUX));
        d.add(U"are", tagged(UPOS::AUX));
        return d;
    }();
    return dictionary;
}

// Both makers fit the runner's DocumentMaker, which it calls once per fix round and once per
// allows line.
Document tagged_document(std::string_view text) { return testing::parse_with(rule_text_lexicon(), text); }
Document plain_document(std::string_view text) { return testing::plain(text); }

// The quoted texts with the number of test and allows lines each is given with.
struct StoredText {
    const char* name;
    // A function rather than the bytes themselves, so the text is fetched when a test runs and not
    // while this table is initialised.
    std::span<const std::byte> (*data)();
    // Exact counts matter because a text whose statements went missing would report no failures
    // and so seem to pass.
    std::size_t tests;
    std::size_t allows;
};

const StoredText kStoredTexts[] = {
    {"ACoupleMore", data::rill_ACoupleMore, 1, 0},
    {"HeDos", data::rill_HeDos, 10, 5},
    {"IncludingButNotLimitedToPunctuation", data::rill_IncludingButNotLimitedToPunctuation, 10, 6},
    {"MayOfPronoun/Them", data::rill_MayOfPronoun_Them, 3, 3},
    {"MayOfPronoun/Us", data::rill_MayOfPronoun_Us, 2, 0},
    {"MayOfPronoun/You", data::rill_MayOfPronoun_You, 3, 3},
};

TEST(StoredRuleTexts, PassTheirOwnLinesOverAFixtureLexicon) {
    for (const auto& stored : kStoredTexts) {
        auto report = testing::run_rill_statements(common::as_text(stored.data()), tagged_document);
        EXPECT_EQ(report.tests, stored.tests) << stored.name;
        EXPECT_EQ(report.allows, stored.allows) << stored.name;
        for (const auto& failure : report.failures) ADD_FAILURE() << stored.name << ": " << failure;
    }
}

TEST(StoredRuleTexts, CarryTheirSettings) {
    struct Row {
        std::span<const std::byte> (*data)();
        LintKind kind;
        ReplacementStrategy strategy;
        RillScope scope;
        // A view into a string literal, which outlives the table.
        std::u32string_view first_replacement;
    };
    const Row rows[] = {
        {data::rill_ACoupleMore, LintKind::Redundancy, ReplacementStrategy::MatchCase, RillScope::Chunk, U"a couple more"},
        {data::rill_HeDos, LintKind::Typo, ReplacementStrategy::MatchCase, RillScope::Chunk, U"does"},
        {data::rill_IncludingButNotLimitedToPunctuation, LintKind::Punctuation, ReplacementStrategy::Exact,
         RillScope::Sentence, U", "},
        {data::rill_MayOfPronoun_Them, LintKind::Typo, ReplacementStrategy::MatchCase, RillScope::Chunk,
         U"many of them"},
        {data::rill_MayOfPronoun_Us, LintKind::Typo, ReplacementStrategy::MatchCase, RillScope::Chunk, U"many of us"},
        {data::rill_MayOfPronoun_You, LintKind::Typo, ReplacementStrategy::MatchCase, RillScope::Chunk,
         U"many of you"},
    };
    for (const auto& row : rows) {
        auto rule = RillLinter::create(common::as_text(row.data()));
        // ASSERT leaves the test at the first text that does not compile, before the rule is
        // dereferenced below.
        ASSERT_TRUE(rule) << rule.error().debug();
        EXPECT_EQ(rule->kind(), row.kind);
        EXPECT_EQ(rule->strategy(), row.strategy);
        EXPECT_EQ(rule->scope(), row.scope);
        // Checked with ASSERT because front() on an empty list is undefined.
        ASSERT_EQ(rule->replacements().size(), 1u);
        EXPECT_EQ(rule->replacements().front(), row.first_replacement);
    }
}

// Pins the case where the end of the text, not a line break, closes the last statement. That
// statement is one of the five allows lines counted for HeDos above.
TEST(StoredRuleTexts, TheHeDosTextEndsWithoutALineBreak) {
    EXPECT_TRUE(common::as_text(data::rill_HeDos()).ends_with("allows \"He doso it.\""));
}

// One compiled rule is wrapped twice, so the two results differ only through the stretch of text
// each wrapper matches over. The comma after "data" ends a chunk, which hides the whole pattern
// from the chunk wrapper.
TEST(StoredRuleTexts, TheSentenceRuleSeesAcrossCommasButAChunkRuleWouldNot) {
    auto rule = RillLinter::create(common::as_text(data::rill_IncludingButNotLimitedToPunctuation()));
    ASSERT_TRUE(rule);
    auto as_sentence = rill::into_expr_linter(*rule);
    rill::ChunkRillLinter as_chunk(*rule);
    auto text = "We reviewed data, including but not limited to logs.";
    EXPECT_FALSE(as_sentence->lint(tagged_document(text)).empty());
    EXPECT_TRUE(as_chunk.lint(tagged_document(text)).empty());
}

// A rule written for the runner's own test: "colour" becomes "color".
constexpr std::string_view kColourRule = R"(expr main colour
let message "American spelling."
let description "Prefers `color`."
let becomes "color"
)";

// The rule ends with a line break, so the added statements start on a line of their own.
std::string with_lines(std::string_view lines) { return std::string(kColourRule) + std::string(lines); }

// A test line adds at most one failure, but an allows line adds one per finding: "A colour, a
// colour." gives 2. In the last row the test line holds after both words are fixed, and the allows
// line adds the single failure.
TEST(StatementRunner, ReportsEachLineThatDoesNotHold) {
    struct Row {
        const char* lines;
        std::size_t failures;
    };
    const Row rows[] = {
        {"test \"The colour red.\" \"The color red.\"\n", 0},
        {"test \"The Colour red.\" \"The Color red.\"\n", 0},
        {"test \"The colour red.\" \"The colour red.\"\n", 1},
        {"test \"No change.\" \"No change.\"\n", 0},
        {"allows \"The color red.\"\n", 0},
        {"allows \"A colour, a colour.\"\n", 2},
        {"test \"colour colour\" \"color color\"\nallows \"colour\"\n", 1},
    };
    for (const auto& row : rows) {
        auto report = testing::run_rill_statements(with_lines(row.lines), plain_document);
        EXPECT_EQ(report.failures.size(), row.failures) << row.lines;
    }
}

TEST(StatementRunner, AppliesFixesUntilTheRuleSettles) {
    // The fix writes back what it replaces, so the rule finds it again in every round.
    auto never_settles = R"(expr main colou
let message "m"
let description "d"
let becomes "colou"
test "colou" "colou"
)";
    // The text equals its correction after each of the 16 rounds, yet the line fails, because the
    // runner checks for settling before it compares texts.
    auto report = testing::run_rill_statements(never_settles, plain_document);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_NE(report.failures.front().find("still finds problems"), std::string::npos);

    auto broken = testing::run_rill_statements("expr main (a\n", plain_document);
    ASSERT_EQ(broken.failures.size(), 1u);
    // Columns count from 1: "expr main " fills ten, so the unclosed parenthesis stands at column
    // 11. A text that does not compile gives this one failure and runs no statements.
    EXPECT_EQ(broken.failures.front(), "the rule does not compile: UnmatchedBrace at line 1, column 11");
}

TEST(StatementRunner, AppliesEveryKindOfSuggestionFromTheRightSpot) {
    using linting::Lint;
    using linting::Suggestion;
    std::u32string text = U"one two three";
    std::vector<Lint> lints(4);
    // The lints are listed out of text order on purpose, since the function has to sort them by
    // start before it copies.
    lints[0].span = Span(8, 13);
    lints[0].suggestions = {Suggestion::remove()};
    lints[1].span = Span(0, 3);
    lints[1].suggestions = {Suggestion::replace_with(U"1"), Suggestion::replace_with(U"x")};
    lints[2].span = Span(4, 7);
    lints[2].suggestions = {Suggestion::insert_after(U"!")};
    lints[3].span = Span(1, 2);  // overlaps the first lint applied, so left out
    lints[3].suggestions = {Suggestion::replace_with(U"?")};
    // Traced: [0, 3) becomes "1" from its first suggestion, [1, 2) starts before 3 and is skipped,
    // [4, 7) keeps "two" and gains "!", and [8, 13) is dropped. The space before "three" lies
    // outside that span, so it remains at the end.
    EXPECT_EQ(testing::apply_first_suggestions(text, lints), U"1 two! ");
}

}  // namespace
}  // namespace lexoran_core
