// UTF-16 offsets, placing quoted phrases and quote styles.
#include "protocol/text.h"

#include <gtest/gtest.h>

namespace quillmore_engine::text {
namespace {

TEST(CharToUtf16Table, CountsAstralCharactersTwice) {
    EXPECT_EQ(char_to_utf16_table(std::string_view("")), (std::vector<std::uint64_t>{0}));
    EXPECT_EQ(char_to_utf16_table(std::string_view("ab")), (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_EQ(char_to_utf16_table(std::string_view("\U0001F600 \u00E9")), (std::vector<std::uint64_t>{0, 2, 3, 4}));
}

// Counted as the units of the decoded text: an astral character twice, each malformed sequence
// as one replacement character, and a character cut at the byte limit as what the cut leaves.
TEST(Utf16OffsetOfByte, CountsTheDecodedTextUpToTheByte) {
    struct Case {
        std::string_view text;
        std::size_t bytes;
        std::uint64_t units;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"plain words", 100, 11},
        {"plain words", 5, 5},
        {"caf\u00E9 \U0001F600!", 100, 8},
        {"\U0001F600", 2, 1},
        {"a\xFF\xFE" "b", 100, 4},
        {"\xE2\x82 x", 100, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16_offset_of_byte(c.text, c.bytes), c.units) << c.text << " " << c.bytes;
    }
}

TEST(FindSpan, PrefersAnOccurrenceOnItsOwn) {
    struct Case {
        const char* text;
        const char* phrase;
        std::vector<ByteRange> taken;
        std::optional<ByteRange> found;
    };
    const Case cases[] = {
        // "in" first stands inside "within", then on its own.
        {"within in", "in", {}, ByteRange{7, 9}},
        // Only inside longer words: the first of those.
        {"within tint", "in", {}, ByteRange{4, 6}},
        {"a teh b", "  teh ", {}, ByteRange{2, 5}},
        {"a b", "   ", {}, std::nullopt},
        {"nothing here", "absent", {}, std::nullopt},
        // The only occurrence taken: the exact pass skips it, the case-blind pass still finds it.
        {"the cat", "cat", {{4, 7}}, ByteRange{4, 7}},
        // The second occurrence is free.
        {"cat cat", "cat", {{0, 3}}, ByteRange{4, 7}},
        {"The Cat sat", "cat", {}, ByteRange{4, 7}},
        // A curly apostrophe in the phrase against a straight one in the text.
        {"I don't know", "don\u2019t", {}, ByteRange{2, 7}},
        // A straight apostrophe in the phrase against a curly one in the text.
        {"I don\u2019t know", "don't", {}, ByteRange{2, 9}},
        // Hyphens and digits are word characters.
        {"re-do do", "do", {}, ByteRange{6, 8}},
        {"2do do", "do", {}, ByteRange{4, 6}},
        // A phrase ending in punctuation does not need a clean edge there.
        {"end.x", "end.", {}, ByteRange{0, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_span(c.text, c.phrase, c.taken), c.found) << c.text << " / " << c.phrase;
    }
}

TEST(FindSpan, SkipsTheCaseBlindPassWhenLowerCasingChangesLength) {
    // "İ" lower-cases to two characters, so only the exact and folded passes may answer.
    EXPECT_EQ(find_span("\u0130stanbul", "istanbul", {}), std::nullopt);
}

TEST(MatchQuoteStyle, FollowsATextThatOnlyUsesCurlyApostrophes) {
    EXPECT_EQ(match_quote_style("It\u2019s here", "don't"), "don\u2019t");
    EXPECT_EQ(match_quote_style("It\u2019s isn't", "don't"), "don't");
    EXPECT_EQ(match_quote_style("plain", "don't"), "don't");
}

TEST(StraightQuote, FoldsCurlyMarks) {
    EXPECT_EQ(straight_quote(U'\u2018'), U'\'');
    EXPECT_EQ(straight_quote(U'\u2019'), U'\'');
    EXPECT_EQ(straight_quote(U'\u02BC'), U'\'');
    EXPECT_EQ(straight_quote(U'\u201C'), U'"');
    EXPECT_EQ(straight_quote(U'\u201D'), U'"');
    EXPECT_EQ(straight_quote(U'a'), U'a');
}

}  // namespace
}  // namespace quillmore_engine::text
