// ICU-backed casing and character properties.
#include "common/unicode.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

namespace {

namespace unicode = common::unicode;

// Checks the Unicode helpers against tables of expected values, with ICU's own enum constants
// naming categories, scripts and blocks. Whole texts and single characters are mapped separately
// because context matters only in a text: a sigma ending a word lowers to U+03C2, while one on its
// own lowers to U+03C3. The property, block and width tables mix ordinary characters with ones
// where neighbouring notions part ways. One test uses ICU itself as the reference for all of
// ASCII.
TEST(Unicode, MapsWholeTextsWithFullMappings) {
    // Expected values are whole strings because a mapping can change the length: U+0130 lowers to
    // two characters, and U+FB03 uppers to three.
    const struct {
        std::u32string text;
        std::u32string lower;
        std::u32string upper;
    } cases[] = {
        {U"", U"", U""},
        {U"Hello World", U"hello world", U"HELLO WORLD"},
        {U"\u0130stanbul", U"i\u0307stanbul", U"\u0130STANBUL"},
        {U"stra\u00DFe", U"stra\u00DFe", U"STRASSE"},
        {U"\uFB03", U"\uFB03", U"FFI"},
        {U"\u039F\u0394\u039F\u03A3", U"\u03BF\u03B4\u03BF\u03C2", U"\u039F\u0394\u039F\u03A3"},  // final sigma
        {U"\u03A3", U"\u03C3", U"\u03A3"},
        {U"\U00010400", U"\U00010428", U"\U00010400"},  // Deseret, outside the BMP
        {U"123 \u4E2D!", U"123 \u4E2D!", U"123 \u4E2D!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unicode::to_lower(c.text), c.lower);
        EXPECT_EQ(unicode::to_upper(c.text), c.upper);
    }
    // The same functions also take UTF-8: the two bytes of U+0130 become "i" and the two bytes of
    // U+0307.
    EXPECT_EQ(unicode::to_lower("\xC4\xB0Z caf\xC3\x89"), "i\xCC\x87z caf\xC3\xA9");
    // The literal is split because a hex escape takes in all hex digits that follow, so "\x9Fe"
    // would be read as one escape.
    EXPECT_EQ(unicode::to_upper("stra\xC3\x9F" "e"), "STRASSE");
    // A byte that is not UTF-8 comes back as U+FFFD, and the letters around it are still mapped.
    EXPECT_EQ(unicode::to_lower("A\xFF" "B"), "a\xEF\xBF\xBD" "b");
}

TEST(Unicode, MapsSingleCharacters) {
    const struct {
        char32_t c;
        std::u32string lower;
        std::u32string upper;
    } cases[] = {
        {U'A', U"a", U"A"},
        {U'z', U"z", U"Z"},
        {U'7', U"7", U"7"},
        {U'\u0130', U"i\u0307", U"\u0130"},
        {U'\u00DF', U"\u00DF", U"SS"},
        {U'\u0149', U"\u0149", U"\u02BCN"},
        {U'\u0390', U"\u0390", U"\u0399\u0308\u0301"},  // three characters
        {U'\u03A3', U"\u03C3", U"\u03A3"},              // no context: never final sigma
        {U'\u00C9', U"\u00E9", U"\u00C9"},
    };
    for (const auto& c : cases) {
        // The cast prints the code point as a number; C++20 deletes the stream operator that would
        // take a char32_t here.
        EXPECT_EQ(unicode::lower_of(c.c), c.lower) << static_cast<unsigned>(c.c);
        EXPECT_EQ(unicode::upper_of(c.c), c.upper) << static_cast<unsigned>(c.c);
    }
}

TEST(Unicode, ReportsCharacterProperties) {
    // The flags are listed beside the category because they do not follow from it: U+00AA is
    // lowercase yet has the category "other letter", and U+2166 is uppercase and alphabetic yet is
    // a letter number.
    const struct {
        char32_t c;
        bool alphabetic, lowercase, uppercase, white_space;
        UCharCategory category;
        UScriptCode script;
    } cases[] = {
        {U'a', true, true, false, false, U_LOWERCASE_LETTER, USCRIPT_LATIN},
        {U'Z', true, false, true, false, U_UPPERCASE_LETTER, USCRIPT_LATIN},
        {U'\u00AA', true, true, false, false, U_OTHER_LETTER, USCRIPT_LATIN},
        {U'\u00E9', true, true, false, false, U_LOWERCASE_LETTER, USCRIPT_LATIN},
        {U'\u03B1', true, true, false, false, U_LOWERCASE_LETTER, USCRIPT_GREEK},
        {U'\u0436', true, true, false, false, U_LOWERCASE_LETTER, USCRIPT_CYRILLIC},
        {U'\u4E2D', true, false, false, false, U_OTHER_LETTER, USCRIPT_HAN},
        {U'7', false, false, false, false, U_DECIMAL_DIGIT_NUMBER, USCRIPT_COMMON},
        {U'\u00B2', false, false, false, false, U_OTHER_NUMBER, USCRIPT_COMMON},
        {U'\u2166', true, false, true, false, U_LETTER_NUMBER, USCRIPT_LATIN},
        {U' ', false, false, false, true, U_SPACE_SEPARATOR, USCRIPT_COMMON},
        {U'\u00A0', false, false, false, true, U_SPACE_SEPARATOR, USCRIPT_COMMON},
        {U'\u2028', false, false, false, true, U_LINE_SEPARATOR, USCRIPT_COMMON},
        {U'\u0085', false, false, false, true, U_CONTROL_CHAR, USCRIPT_COMMON},
        {U'\u200B', false, false, false, false, U_FORMAT_CHAR, USCRIPT_COMMON},
        {U'\u0301', false, false, false, false, U_NON_SPACING_MARK, USCRIPT_INHERITED},
        {U'\u2019', false, false, false, false, U_FINAL_PUNCTUATION, USCRIPT_COMMON},
        {U'\U0001F600', false, false, false, false, U_OTHER_SYMBOL, USCRIPT_COMMON},
    };
    for (const auto& c : cases) {
        const auto code = static_cast<unsigned>(c.c);
        EXPECT_EQ(unicode::is_alphabetic(c.c), c.alphabetic) << code;
        EXPECT_EQ(unicode::is_lowercase(c.c), c.lowercase) << code;
        EXPECT_EQ(unicode::is_uppercase(c.c), c.uppercase) << code;
        EXPECT_EQ(unicode::is_white_space(c.c), c.white_space) << code;
        EXPECT_EQ(unicode::general_category(c.c), c.category) << code;
        EXPECT_EQ(unicode::script(c.c), c.script) << code;
        // Being numeric does not exclude being alphabetic: U+2166 is expected to be both.
        const bool number = c.c == U'7' || c.c == U'\u00B2' || c.c == U'\u2166';  // Nd, No and Nl
        EXPECT_EQ(unicode::is_numeric(c.c), number) << code;
    }
}

// Case is answered without ICU for ASCII: it must say what ICU says for every ASCII character.
TEST(Unicode, AsciiCaseAgreesWithTheUnicodeProperties) {
    // Goes through all 128 values, controls and punctuation included, since a shortcut by range is
    // most likely to slip at the neighbours of "A", "Z", "a" and "z".
    for (char32_t c = 0; c < 0x80; ++c) {
        EXPECT_EQ(unicode::is_lowercase(c), bool(u_isULowercase(UChar32(c)))) << unsigned(c);
        EXPECT_EQ(unicode::is_uppercase(c), bool(u_isUUppercase(UChar32(c)))) << unsigned(c);
    }
}

TEST(Unicode, FindsBlocks) {
    // A block is a plain range of code points, so several rows lie outside the BMP, where a 16-bit
    // value would be cut short: U+20000 would turn into U+0000.
    const struct {
        char32_t c;
        UBlockCode block;
    } cases[] = {
        {U'a', UBLOCK_BASIC_LATIN},
        {U'\u2600', UBLOCK_MISCELLANEOUS_SYMBOLS},
        {U'\uFE0F', UBLOCK_VARIATION_SELECTORS},
        {U'\uFFFD', UBLOCK_SPECIALS},
        {U'\U0001F600', UBLOCK_EMOTICONS},
        {U'\U0001F90D', UBLOCK_SUPPLEMENTAL_SYMBOLS_AND_PICTOGRAPHS},
        {U'\u3042', UBLOCK_HIRAGANA},
        {U'\u30A2', UBLOCK_KATAKANA},
        {U'\uAC00', UBLOCK_HANGUL_SYLLABLES},
        {U'\U00020000', UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_B},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unicode::block(c.c), c.block) << static_cast<unsigned>(c.c);
    }
}

TEST(Unicode, MeasuresDisplayWidth) {
    // An empty width, expected for control characters, is different from 0, expected for
    // characters that take no column of their own. The Hangul rows fit together: U+1100 counts 2
    // and the vowel U+1160 counts 0, so the pair is as wide as the ready-made syllable U+AC00.
    const struct {
        char32_t c;
        std::optional<int> width;
    } cases[] = {
        {U'\0', std::nullopt},     {U'\n', std::nullopt},     {U'\u007F', std::nullopt},
        {U'\u0085', std::nullopt}, {U'\u009F', std::nullopt}, {U'a', 1},
        {U' ', 1},                 {U'\u00A0', 1},            {U'\u00AD', 1},
        {U'\u00E9', 1},            {U'\u0301', 0},            {U'\u20DD', 0},  // enclosing circle
        {U'\u200B', 0},            {U'\u200D', 0},            {U'\uFEFF', 0},
        {U'\uFE0F', 0},            {U'\u1160', 0},            {U'\u11A8', 0},
        {U'\u1100', 2},            {U'\u4E2D', 2},            {U'\uAC00', 2},
        {U'\uFF21', 2},            {U'\U0001F600', 2},        {U'\uFF61', 1},  // half-width
    };
    for (const auto& c : cases) {
        // Compares optionals, so a width of 0 does not pass for an empty one.
        EXPECT_EQ(unicode::display_width(c.c), c.width) << static_cast<unsigned>(c.c);
    }
}

}  // namespace
