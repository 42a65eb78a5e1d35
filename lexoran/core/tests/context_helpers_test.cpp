// The context helpers of expression rules and the token tests the rules hand them.
#include <gtest/gtest.h>

#include "expr_support.h"
#include "fixture_dictionary.h"
#include "linting/context_helpers.h"
#include "linting/context_predicates.h"

namespace lexoran_core {
namespace {

using linting::MatchContext;
namespace predicates = linting::context_predicates;

// The context of the match tokens [from, to) within the whole document as one unit.
MatchContext context_of(const Document& document, std::size_t from, std::size_t to) {
    // The match itself falls in neither half: in "the cat" a match of [0, 1) leaves nothing before
    // it and the space and "cat" after it. Both bounds must lie within the token count. An end
    // equal to the count is allowed and gives an empty second half, as for the text "the".
    Tokens tokens = document.tokens();
    return MatchContext{tokens.first(from), tokens.subspan(to)};
}

// The returned test holds the document by reference and fetches its source on each call, so the
// document must outlive it. The word is a view too; the callers here pass literals.
auto reads(const Document& document, std::string_view word) {
    return [&document, word](const Token& token) { return predicates::reads(token, document.source(), word); };
}

// The answer depends on the two tokens after the match: the first must be whitespace and the
// second must pass the test. "the" has neither, "the " lacks the second, and in "the, cat" a comma
// stands where the whitespace should be. A single line feed counts as whitespace, and "Cat" passes
// because the word test ignores its capital.
TEST(ContextHelpers, FollowedByWordSkipsExactlyOneWhitespaceToken) {
    struct Case {
        const char* text;
        bool expected;
    };
    // The match is the first token; the word looked for is "cat".
    const Case cases[] = {
        {"the cat", true},   {"the Cat", true},   {"the", false},      {"the ", false},
        {"the, cat", false}, {"the dog", false},  {"the\ncat", true},
    };
    for (const auto& c : cases) {
        auto document = testing::plain(c.text);
        EXPECT_EQ(linting::followed_by_word(context_of(document, 0, 1), reads(document, "cat")), c.expected) << c.text;
    }
    auto document = testing::plain("the cat");
    // Without a context the result is false, though this text would match with one.
    EXPECT_FALSE(linting::followed_by_word(std::nullopt, reads(document, "cat")));
}

TEST(ContextHelpers, AMatchAfterSpacesAndALineBreakIsNotFollowed) {
    // A run of spaces then a line feed: two whitespace tokens.
    auto document = testing::plain("the  \ncat");
    // The count pins the setup: "the", the spaces, the line feed, "cat". Were the whitespace one
    // token, "cat" would come straight after it and the check below would be testing another case.
    ASSERT_EQ(document.tokens().size(), 4u);
    EXPECT_FALSE(linting::followed_by_word(context_of(document, 0, 1), reads(document, "cat")));
}

TEST(ContextHelpers, PrecededByWord) {
    auto turned = testing::plain("Turned off limits");
    auto off_limits = [&](const Token& token) { return predicates::off_limits_preceder(token, turned.source()); };
    // The tokens are "Turned", space, "off", space, "limits", so the match [2, 5) is "off limits"
    // and the word before it sits one whitespace token back.
    EXPECT_TRUE(linting::preceded_by_word(context_of(turned, 2, 5), off_limits));
    // A match at token 0 has nothing before it, so no token reaches the test.
    EXPECT_FALSE(linting::preceded_by_word(context_of(turned, 0, 1), off_limits));
    EXPECT_FALSE(linting::preceded_by_word(std::nullopt, off_limits));

    // Here "off" is token 3, after "turned", the comma and the space. Behind the space stands the
    // comma, so "turned" is not reached.
    auto comma = testing::plain("turned, off");
    EXPECT_FALSE(linting::preceded_by_word(context_of(comma, 3, 4),
                                           [&](const Token& t) { return predicates::off_limits_preceder(t, comma.source()); }));
}

TEST(ContextHelpers, TheOnlyTokenMatching) {
    auto once = testing::plain("a nail in the coffin");
    auto twice = testing::plain("on a nail on the coffin");
    auto none = testing::plain("a nail in the coffin lid");
    // These tests take the source as an argument instead of capturing it, so one lambda serves
    // several documents.
    auto on = [](const Token& token, std::u32string_view source) { return predicates::reads(token, source, "on"); };
    auto in = [](const Token& token, std::u32string_view source) { return predicates::reads(token, source, "in"); };
    // Two matches give the same null as no match at all; a caller cannot tell the cases apart.
    EXPECT_EQ(linting::find_the_only_token_matching(twice.tokens(), twice.source(), on), nullptr);
    EXPECT_EQ(linting::find_the_only_token_matching(none.tokens(), none.source(), on), nullptr);
    const Token* found = linting::find_the_only_token_matching(once.tokens(), once.source(), in);
    ASSERT_NE(found, nullptr);
    // The span counts characters and excludes its end: "a nail " takes 0 to 6, so "in" is 7 and 8.
    EXPECT_EQ(found->span, Span(7, 9));
    // An empty token list yields no index, even though the source passed along contains "in".
    EXPECT_EQ(linting::find_the_only_token_index_matching(Tokens{}, once.source(), in), std::nullopt);

    auto ways = testing::plain("a ways to go");
    auto reads_ways = [](const Token& token, std::u32string_view source) { return predicates::reads(token, source, "ways"); };
    // The index counts whitespace and punctuation tokens as well as words: "a", space, "ways"
    // gives 2, and the comma in the next text moves "ways" to 3.
    EXPECT_EQ(linting::find_the_only_token_index_matching(ways.tokens(), ways.source(), reads_ways), 2u);
    auto ways_fourth = testing::plain("a, ways");
    EXPECT_EQ(linting::find_the_only_token_index_matching(ways_fourth.tokens(), ways_fourth.source(), reads_ways), 3u);
}

// Each word goes through all five tests and at most one may accept it, so a word leaking into
// another list fails too. "NET" and "dotNET" pass where "net" and "Net" do not, so letter case
// matters for that entry, while "Turned" and "SWITCHES" pass in mixed or upper case. The "é" in
// "turnéd" is not taken for an "e".
TEST(ContextPredicates, WordListsFoldOnlyAsciiLetters) {
    struct Case {
        const char* word;
        bool off_limits, such_shame, passionate_about, aspire_to, over_plus;
    };
    const Case cases[] = {
        {"Turned", true, false, false, false, false},   {"SWITCHES", true, false, false, false, false},
        {"backing", true, false, false, false, false},  {"their", false, true, false, false, false},
        {"There", false, true, false, false, false},    {"both", false, false, true, false, false},
        {"ALL", false, false, true, false, false},      {"NET", false, false, false, true, false},
        {"net", false, false, false, false, false},     {"Net", false, false, false, false, false},
        {"dotNET", false, false, false, true, false},   {"USING", false, false, false, true, false},
        {"innings", false, false, false, false, true},  {"Size", false, false, false, false, true},
        {"turnéd", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        auto document = testing::plain(c.word);
        // Only token 0 is tested below, so a word split into several tokens would be judged by its
        // first piece.
        ASSERT_EQ(document.tokens().size(), 1u) << c.word;
        const Token& token = document.tokens()[0];
        auto source = document.source();
        EXPECT_EQ(predicates::off_limits_preceder(token, source), c.off_limits) << c.word;
        EXPECT_EQ(predicates::such_shame_preceder(token, source), c.such_shame) << c.word;
        EXPECT_EQ(predicates::passionate_about_preceder(token, source), c.passionate_about) << c.word;
        EXPECT_EQ(predicates::aspire_to_preceder(token, source), c.aspire_to) << c.word;
        EXPECT_EQ(predicates::over_plus_follower(token, source), c.over_plus) << c.word;
    }
}

TEST(ContextPredicates, TestsThatReadMetadataOrTheMatch) {
    testing::FixtureDictionary dictionary;
    DictWordMetadata noun;
    noun.noun = NounData{};
    DictWordMetadata lemma;
    lemma.verb = VerbData{};
    DictWordMetadata preposition;
    preposition.preposition = true;
    // The entries must be in place before the parse: the tests below receive only a token and the
    // source, so what they know of a word comes from parsing with this dictionary.
    dictionary.add(U"car", noun);
    // "at" is entered as a noun on purpose, to show below that a noun entry alone does not make it
    // an accepted follower.
    dictionary.add(U"at", noun);
    dictionary.add(U"fix", lemma);
    dictionary.add(U"under", preposition);
    auto document = testing::parse_with(dictionary, "has kind car at fix it of under unknown and rendered ¶");
    Tokens t = document.tokens();
    auto source = document.source();
    // Words are every second token: has kind car at fix it of under unknown and rendered ¶
    auto word = [&](std::size_t i) -> const Token& { return t[2 * i]; };
    Tokens has_match = t.first(1);
    // Token 1 is the space after "has", so "kind" is token 2.
    Tokens kind_match = t.subspan(2, 1);

    // "fix" is accepted through its verb entry, whereas "it" depends on the matched word: accepted
    // after "has", refused after "kind".
    EXPECT_TRUE(predicates::take_a_look_to_follower(has_match, word(4), source));   // fix
    EXPECT_TRUE(predicates::take_a_look_to_follower(has_match, word(5), source));   // it after "has"
    EXPECT_FALSE(predicates::take_a_look_to_follower(kind_match, word(5), source));
    EXPECT_FALSE(predicates::take_a_look_to_follower(has_match, word(2), source));  // car

    EXPECT_TRUE(predicates::modal_be_adjective_follower(has_match, word(2), source));   // car
    EXPECT_FALSE(predicates::modal_be_adjective_follower(has_match, word(3), source));  // at, though a noun here
    // The same token "of" gets opposite answers for the two matches, so the matched text decides
    // here, not the follower alone.
    EXPECT_TRUE(predicates::modal_be_adjective_follower(kind_match, word(6), source));  // of after "kind"
    EXPECT_FALSE(predicates::modal_be_adjective_follower(has_match, word(6), source));

    EXPECT_TRUE(predicates::noun_countability_follower(word(2), source));   // a noun
    EXPECT_TRUE(predicates::noun_countability_follower(word(8), source));   // unknown
    EXPECT_TRUE(predicates::noun_countability_follower(word(9), source));   // and
    EXPECT_FALSE(predicates::noun_countability_follower(word(4), source));  // a known verb
    EXPECT_TRUE(predicates::noun_countability_rendered_follower(word(10), source));

    // "under" passes by its preposition entry, unlike the words of the earlier table, which were
    // parsed without this dictionary.
    EXPECT_TRUE(predicates::aspire_to_preceder(word(7), source));   // a preposition
    EXPECT_TRUE(predicates::aspire_to_preceder(word(11), source));  // a lone character no lexer takes
    EXPECT_FALSE(predicates::aspire_to_preceder(word(2), source));
}

}  // namespace
}  // namespace lexoran_core
