// Title case over annotated token runs, which words take a capital, and clock times.
#include <gtest/gtest.h>

#include "common/utf8.h"
#include "fixture_dictionary.h"
#include "text/title_case.h"
#include "text/utf8_text.h"

namespace lexoran_core::title_case {
namespace {

// Returns a fresh dictionary on each call. "about", "between" and "all" carry the same preposition
// flag as "of" and "with", yet the tables below expect capitals for them, so the flag alone does
// not make a word small.
testing::FixtureDictionary english() {
    testing::FixtureDictionary dict;
    DictWordMetadata plain;
    plain.noun = NounData{};
    for (const char* w : {"the", "art", "war", "a", "tale", "two", "cities", "beginning", "what", "are", "you",
                          "looking", "end", "new", "start", "board", "lumber", "meeting", "my", "old", "man",
                          "and", "sea", "x", "am", "i", "cat", "hello"}) {
        dict.add(decode_utf8_lossy(w), plain);
    }
    DictWordMetadata preposition;
    preposition.preposition = true;
    for (const char* w : {"of", "for", "at", "in", "with", "about", "between", "all"}) {
        dict.add(decode_utf8_lossy(w), preposition);
    }
    DictWordMetadata proper;
    proper.noun = NounData{};
    proper.noun->is_proper = true;
    // Stored with its capital: the title takes the dictionary spelling, so "paris" in the text
    // comes out as "Paris".
    dict.add(U"Paris", proper);
    // Starts as a copy of the proper noun and adds the camel-case flag. "iphone" must come out as
    // "iPhone", with its first letter still small.
    DictWordMetadata camel = proper;
    camel.orth_info = OrthFlags::LOWER_CAMEL;
    dict.add(U"iPhone", camel);
    return dict;
}

// An empty result means there is no new title to offer, as for "The Art of War", which is already
// right, and for empty text.
std::optional<std::string> title(const std::string& text) {
    auto dict = english();
    auto doc = testing::parse_with(dict, text);
    auto result = try_make_title_case(doc.tokens(), doc.source(), dict);
    if (!result) return std::nullopt;
    return common::utf8::encode(*result);
}

// Capitals inside a word are kept, so "THE OLD MAN" survives, while the small words "AND THE" are
// lowered. The first and last words take a capital even when they are small words, as in "Looking
// For".
TEST(TitleCase, MakesTitles) {
    struct Row {
        std::string text;
        std::optional<std::string> expected;
    };
    const Row rows[] = {
        {"the art of war", "The Art of War"},
        {"The Art of War", std::nullopt},
        {"a tale of two cities: the beginning", "A Tale of Two Cities: The Beginning"},
        {"what are you looking for", "What Are You Looking For"},
        {"the end: a new start", "The End: A New Start"},
        {"a 2 x 4 board", "A 2 x 4 Board"},
        {"2 x 4 lumber", "2 X 4 Lumber"},
        {"THE OLD MAN AND THE SEA", "THE OLD MAN and the SEA"},
        {"meeting at 10 am", "Meeting at 10 am"},
        {"meeting at 10 AM", "Meeting at 10 AM"},
        {"meeting at 10:30 pm", "Meeting at 10:30 pm"},
        {"my iphone in paris", "My iPhone in Paris"},
        {"hello about all between", "Hello About All Between"},
        {"cat with unknownword", "Cat with Unknownword"},
        {"", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(title(r.text), r.expected) << r.text;
}

// Looks at one token without its position, so "the" gives false although it would open a title.
// Case counts for "x" but not for "AND": "x" is false and "X" is true.
TEST(TitleCase, ShouldCapitalizeToken) {
    auto dict = english();
    struct Row {
        std::string word;
        bool expected;
    };
    const Row rows[] = {
        {"the", false}, {"The", false}, {"AND", false}, {"of", false}, {"with", false}, {"x", false},
        {"all", true},  {"About", true}, {"between", true}, {"X", true}, {"7", true},  {"zzyzx", true},
    };
    for (const auto& r : rows) {
        auto doc = testing::parse_with(dict, r.word);
        ASSERT_EQ(doc.tokens().size(), 1u) << r.word;
        EXPECT_EQ(should_capitalize_token(doc.tokens()[0], doc.source()), r.expected) << r.word;
    }
}

// The index counts tokens, spaces included: "10:30 pm" is 10, colon, 30, space, pm, so "pm" is 4.
// A comma between the number and "am" breaks the match, but a colon does not.
TEST(TitleCase, IsTimeAmPm) {
    struct Row {
        std::string text;
        std::size_t index;
        bool expected;
    };
    const Row rows[] = {
        {"10:30 pm", 4, true}, {"10 am", 2, true},   {"10 AM", 2, true}, {"I am", 2, false},
        {"am", 0, false},      {"10 , am", 4, false}, {" am", 1, false}, {"10:am", 2, true},
        {"10 ham", 2, false},
    };
    for (const auto& r : rows) {
        auto doc = Document::new_basic_tokenize(r.text, PlainEnglish());
        EXPECT_EQ(is_time_am_pm(r.index, doc.tokens(), doc.source()), r.expected) << r.text;
    }
}

}  // namespace
}  // namespace lexoran_core::title_case
