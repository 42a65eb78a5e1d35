// UTF-8 validation and decoding, encoding, and UTF-16 offsets.
#include "common/utf8.h"

#include <gtest/gtest.h>

namespace {

namespace utf8 = common::utf8;

TEST(Utf8, DecodesWellFormedText) {
    const struct {
        std::string text;
        std::u32string chars;
    } cases[] = {
        {"", U""},
        {"teh", U"teh"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80 teh", U"\U0001F600 teh"},
        {"\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         U"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},  // the ends of each length
        {"\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000"},          // either side of the surrogates
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(utf8::is_valid(c.text)) << c.text;
        EXPECT_EQ(utf8::decode(c.text), c.chars) << c.text;
        EXPECT_EQ(utf8::encode(c.chars), c.text) << c.text;
    }
}

TEST(Utf8, RejectsMalformedTextAtTheBreakingByte) {
    const struct {
        std::string text;
        std::size_t start;
        std::size_t stop;  // where decode_next leaves pos
    } cases[] = {
        {"\x80", 0, 0},                  // a continuation byte alone
        {"\xC0\xAF", 0, 0},              // overlong '/'
        {"\xC1\xBF", 0, 0},              // overlong
        {"\xE0\x9F\xBF", 0, 1},          // overlong three-byte form
        {"\xF0\x8F\xBF\xBF", 0, 1},      // overlong four-byte form
        {"\xED\xA0\x80", 0, 1},          // encoded surrogate
        {"\xF4\x90\x80\x80", 0, 1},      // above U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},      // no such lead byte
        {"\xFF", 0, 0},
        {"a\xC3(", 1, 2},                // missing continuation
        {"a\xE2\x82", 1, 3},             // cut short by the end
        {"\xF0\x9F\x98", 0, 3},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(utf8::is_valid(c.text)) << c.text;
        EXPECT_EQ(utf8::decode(c.text), std::nullopt) << c.text;
        std::size_t pos = c.start;
        EXPECT_EQ(utf8::decode_next(c.text, pos), std::nullopt) << c.text;
        EXPECT_EQ(pos, c.stop) << c.text;
    }
}

TEST(Utf8, LossyDecodingReadsEachMalformedSequenceAsOneReplacementCharacter) {
    const struct {
        std::string text;
        std::u32string chars;
    } cases[] = {
        {"", U""},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\x80\x80", U"\uFFFD\uFFFD"},           // each stray continuation byte
        {"a\xC3(", U"a\uFFFD("},                  // the byte that breaks the sequence is read again
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate: its lead, then two strays
        {"a\xE2\x82", U"a\uFFFD"},               // cut short by the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::decode_lossy(c.text), c.chars) << c.text;
        std::u32string stepped;
        for (std::size_t pos = 0; pos < c.text.size();) stepped.push_back(utf8::decode_next_lossy(c.text, pos));
        EXPECT_EQ(stepped, c.chars) << c.text;
    }
}

TEST(Utf8, EncodesNonScalarsAsReplacementCharacter) {
    EXPECT_EQ(utf8::encode(std::u32string{U'a', char32_t{0xD800}, char32_t{0x110000}}),
              "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, ConvertsBetweenScalarAndUtf16Offsets) {
    const std::u32string text = U"\U0001F600 teh\u00E9\U0001F44D";  // 😀 teh é 👍
    EXPECT_EQ(utf8::utf16_length(text), 9u);
    EXPECT_EQ(utf8::utf16_length(U""), 0u);
    const struct {
        std::size_t scalar;
        std::size_t utf16;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {5, 6}, {6, 7}, {7, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::utf16_offset(text, c.scalar), c.utf16) << c.scalar;
        EXPECT_EQ(utf8::scalar_offset(text, c.utf16), c.scalar) << c.utf16;
    }
    // "teh" in "😀 teh" covers UTF-16 units 3 to 6.
    EXPECT_EQ(utf8::utf16_offset(U"\U0001F600 teh", 2), 3u);
    EXPECT_EQ(utf8::utf16_offset(U"\U0001F600 teh", 5), 6u);
    // Inside a surrogate pair rounds down; past the end is the end.
    EXPECT_EQ(utf8::scalar_offset(text, 1), 0u);
    EXPECT_EQ(utf8::scalar_offset(text, 8), 6u);
    EXPECT_EQ(utf8::scalar_offset(text, 99), 7u);
    EXPECT_EQ(utf8::utf16_offset(text, 99), 9u);
}

}  // namespace
