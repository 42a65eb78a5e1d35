// Scores and order of spelling suggestions.
#include <gtest/gtest.h>

#include "lexicon/fst_dictionary.h"
#include "lexicon/order_suggestions.h"

namespace lexoran_core::spell {
namespace {

// Pins the exact value `suggestion_score` gives a candidate and the order `order_suggestions`
// derives from such scores, where the lowest comes first. Each row of the score table becomes
// metadata plus a match result that points to it, so the metadata must outlive the scoring call.
// The ranking tests use the results of a dictionary lookup or lists written by hand.
struct ScoreCase {
    std::u32string_view misspelled;
    std::u32string_view candidate;
    // Given to the scorer as it stands rather than computed here, so a row must state it
    // correctly.
    std::uint8_t distance;
    bool common;
    std::int32_t score;
};

TEST(SuggestionScore, AdjustmentsForCommonSlips) {
    // Each unit of distance adds 10 and a matching first letter takes 10 off: "CATS" to "BATS"
    // gives 10, "Cat" to "cot" gives 10 - 10 = 0. Adjustments come on top, such as -6 for s
    // against z in "realise", and a common word gets 4 less, so -6 becomes -10. An empty word on
    // either side gives the largest 32-bit value, which sorts last.
    const ScoreCase cases[] = {
        {U"realise", U"realize", 1, false, -6},
        {U"realise", U"realize", 1, true, -10},
        {U"realise", U"bealize", 2, false, 20},   // another first letter
        {U"colour", U"color", 1, false, -6},
        {U"color", U"colour", 1, false, -6},
        {U"travelled", U"traveled", 1, false, -6},
        {U"traveled", U"travelled", 1, false, -6},
        {U"dont", U"don't", 1, false, -13},
        {U"dont", U"don't", 1, true, -17},
        {U"don't", U"dont", 1, false, -8},
        {U"tink", U"think", 1, false, -12},
        {U"recieve", U"receive", 1, false, -11},
        {U"theatre", U"theater", 1, false, -27},
        {U"grey", U"gray", 1, false, -6},
        {U"thx", U"tx", 1, false, 10},             // no vowels in either word: +10
        {U"thx", U"the", 1, false, -12},           // "th" in the candidate, twice over at distance 1
        {U"cats", U"bats", 1, false, 5},           // plural s on both
        {U"CATS", U"BATS", 1, false, 10},          // an upper-case S earns nothing
        {U"Cat", U"cot", 1, false, 0},             // the first letter matches ignoring case
        {U"advise", U"advice", 1, false, -6},      // s for c
        {U"rekognize", U"recognize", 1, false, -6},
        {U"tomato", U"tomatoe", 1, false, 0},      // only the first letter
        {U"ahve", U"have", 1, false, 0},           // the first two letters typed in turn count as the first
        {U"ahve", U"ave", 1, false, 0},
        {U"acess", U"ace's", 1, false, -5},        // an apostrophe the writer did not leave out earns nothing
        {U"", U"a", 1, false, 2147483647},
        {U"a", U"", 1, false, 2147483647},
    };
    for (const auto& c : cases) {
        DictWordMetadata m;
        // The flags must come from the candidate's own letters, because the bonus for a left-out
        // apostrophe depends on them.
        m.orth_info = OrthFlags::from_letters(c.candidate);
        m.common = c.common;
        const FuzzyMatchResult candidate{c.candidate, c.distance, &m};
        EXPECT_EQ(suggestion_score(c.misspelled, candidate), c.score)
            << std::string(c.misspelled.begin(), c.misspelled.end()) << " -> "
            << std::string(c.candidate.begin(), c.candidate.end());
    }
}

TEST(SuggestionScore, DerivedFormsOfCommonWordsAreCommonAndApostropheNeedsTheFlag) {
    DictWordMetadata derived;
    derived.common = true;
    derived.derived_from = WordId::from_word_chars(U"access");
    // 10 for the distance, -10 for the first letter and -4 for being common: `derived_from` does
    // not cancel the bonus.
    EXPECT_EQ(suggestion_score(U"accesed", {U"accessed", 1, &derived}), -4);

    DictWordMetadata no_flags;  // an apostrophe put in counts only for words flagged with one
    // With the flag this same pair scores -13.
    EXPECT_EQ(suggestion_score(U"dont", {U"don't", 1, &no_flags}), 0);
    EXPECT_EQ(suggestion_score(U"dont", {U"don\u2019t", 1, &no_flags}), 0);
}

// Copies each result into a string of its own, so the returned list does not refer to the
// candidates' storage.
std::vector<std::u32string> ranked(std::u32string_view misspelled, const std::vector<FuzzyMatchResult>& candidates) {
    std::vector<std::u32string> out;
    for (std::u32string_view w : order_suggestions(misspelled, candidates)) out.emplace_back(w);
    return out;
}

TEST(OrderSuggestions, RanksAFuzzyLookupOfAFixtureList) {
    std::vector<std::pair<std::u32string, DictWordMetadata>> words;
    for (std::u32string_view w : {U"ink", U"link", U"pink", U"rink", U"sink", U"think", U"tank", U"tint", U"wink",
                                  U"don", U"done", U"don't", U"font", U"dolt"}) {
        DictWordMetadata m;
        m.orth_info = OrthFlags::from_letters(w);
        words.emplace_back(std::u32string(w), m);
    }
    const FstDictionary dict(std::move(words));

    // "think" leads with -12, then come the words that keep the first letter t, then those that
    // start with another letter.
    EXPECT_EQ(ranked(U"tink", dict.fuzzy_match(U"tink", 1, 200)),
              (std::vector<std::u32string>{U"think", U"tank", U"tint", U"ink", U"link", U"pink", U"rink", U"sink",
                                           U"wink"}));
    // "dolt", "don" and "done" all keep the d and stay in the order the lookup returned them,
    // which is not the order of the list above.
    EXPECT_EQ(ranked(U"dont", dict.fuzzy_match(U"dont", 1, 200)),
              (std::vector<std::u32string>{U"don't", U"dolt", U"don", U"done", U"font"}));
}

TEST(OrderSuggestions, KeepsEveryCandidateAndTiesInInputOrder) {
    DictWordMetadata m;
    EXPECT_TRUE(order_suggestions(U"abc", {}).empty());
    const std::vector<FuzzyMatchResult> one = {{U"zzz", 2, &m}};
    EXPECT_EQ(ranked(U"abc", one), std::vector<std::u32string>{U"zzz"});
    // "abd" keeps the first letter and scores 0, while the others score 10 each. They must stay as
    // x, y, w, so the sort has to be stable and must not fall back on the alphabet.
    const std::vector<FuzzyMatchResult> ties = {{U"xbc", 1, &m}, {U"ybc", 1, &m}, {U"abd", 1, &m}, {U"wbc", 1, &m}};
    EXPECT_EQ(ranked(U"abc", ties), (std::vector<std::u32string>{U"abd", U"xbc", U"ybc", U"wbc"}));
    // "abd" at distance 2 scores 20 - 10 = 10, still ahead of the empty candidate, although that
    // one comes first in the input and has the smaller distance.
    const std::vector<FuzzyMatchResult> with_empty = {{U"", 1, &m}, {U"abd", 2, &m}};
    EXPECT_EQ(ranked(U"abc", with_empty), (std::vector<std::u32string>{U"abd", U""}));
}

}  // namespace
}  // namespace lexoran_core::spell
