// Hostile text: long stretches without a sentence end, made of pieces that no rule expects in
// such numbers. Every rule of the curated group, off ones included, must stay within a fixed
// budget of expression steps per token however long the stretch is: a rule that walks its unit
// again from every cursor goes over it many times. Steps are counted, never time.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"
#include "rule_harness.h"
#include "rules/curated.h"
#include "text/expr/expr.h"

namespace lexoran_core {
namespace {

// Steps the document's clean-up and all its rules may take per token.
constexpr std::uint64_t kStepsPerToken = 200;
// Long enough that walking the unit again at every cursor costs thousands of steps a token.
constexpr std::size_t kCharacters = 12'000;

struct Measured {
    std::size_t tokens = 0;
    std::uint64_t steps = 0;
};

Measured measure(linting::LintGroup& group, const std::string& text) {
    const std::uint64_t before = expr::steps;
    Document document = testing::Lexicon::real().parse(text);
    (void)group.lint(document);
    return {document.tokens().size(), expr::steps - before};
}

linting::LintGroup every_rule() {
    auto group = linting::new_curated(spell::FstDictionary::DICT());
    group.set_all_rules_to(true);
    return group;
}

// `head`, then `piece` as often as the length asks.
std::string stretch(std::string_view head, std::string_view piece) {
    std::string text(head);
    while (text.size() < kCharacters) text += piece;
    return text;
}

void expect_within_budget(linting::LintGroup& group, const std::string& text) {
    const Measured m = measure(group, text);
    ASSERT_GT(m.tokens, 0u);
    EXPECT_LE(m.steps, kStepsPerToken * m.tokens) << m.steps / m.tokens << " steps a token over " << m.tokens
                                                  << " tokens";
}

struct Shape {
    const char* name;
    std::string_view head;
    std::string_view piece;
};

// The shapes that once cost a walk of the unit at every cursor, and the kinds of text an
// editor holds that have no sentence end at all.
const Shape kShapes[] = {
    {"dashes with spaces", "", "- "},
    {"one run of hyphens", "", "-"},
    {"em dashes", "", "— "},
    {"table rules", "", "|---|---|\n"},
    {"box table", "", "+------+------+\n| a    | b    |\n"},
    {"underlines", "", "=====\n"},
    {"emoji", "", "👍"},
    {"emoji joined by zero-width joiners", "", "👨‍👩‍👧 "},
    {"combining marks", "", "e\u0301\u0302 "},
    {"Chinese without punctuation", "", "我们今天去学校"},
    {"Cyrillic without full stops", "", "привет мир "},
    {"spaces and line breaks after a word", "a", " \n"},
    {"a list without its conjunction", "", "dog, cat, "},
    {"pronouns in a row", "", "it its "},
    {"hyphenated letters", "", "a-b-"},
    {"one word joined by hyphens", "", "a-"},
    {"misspelled words joined by hyphens", "", "qzv-"},
    {"one path", "", "dir/"},
    {"one snake_case name", "", "name_"},
    {"one dotted name", "", "a.b"},
    {"modifiers without a head", "", "oldest big "},
    {"one repeated word", "", "the "},
};

TEST(HostileText, NamedShapesStayWithinTheStepBudget) {
    auto group = every_rule();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        expect_within_budget(group, stretch(shape.head, shape.piece));
    }
}

// Pieces a random stretch is made of: words the rules start on, punctuation, whitespace and
// symbols, each as it is or followed by a space.
constexpr std::string_view kPieces[] = {
    "-", "--", "—", "|", "=", "+", "_", "*", "#", "/", "(", ")", "\"", "'", "’", ",", ";", ":", "…", "&",
    " ", "\n", "\t", "👍", "‍", "我们", "привет", "e\u0301", "1", "10", "1990s", "%", "$", "€", "a", "the",
    "I", "me", "my", "it", "its", "he", "him", "and", "or", "but", "of", "to", "too", "very", "big", "more",
    "than", "is", "are", "was", "were", "be", "have", "had", "could", "would", "not", "one", "hand", "full",
    "oldest", "day", "time", "all", "x.y", "e.g", "Mr", "OK", "A", "B",
};

// A few pieces chosen at random, repeated: what a long stretch of odd text looks like to the rules.
std::string random_stretch(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> count(1, 6);
    std::bernoulli_distribution spaced(0.4);
    std::string piece;
    for (int n = count(random); n > 0; --n) {
        piece += kPieces[pick(random)];
        if (spaced(random)) piece += ' ';
    }
    return stretch("", piece);
}

TEST(HostileText, RandomStretchesStayWithinTheStepBudget) {
    auto group = every_rule();
    std::mt19937 random(20261229);
    for (int round = 0; round < 40; ++round) {
        const std::string text = random_stretch(random);
        SCOPED_TRACE(text.substr(0, 60));
        expect_within_budget(group, text);
    }
}

}  // namespace
}  // namespace lexoran_core
