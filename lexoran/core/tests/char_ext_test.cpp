// Character classes: English-lingual letters, CJK blocks and vowels.
#include <gtest/gtest.h>

#include "text/char_ext.h"

namespace lexoran_core {
namespace {

struct CharCase {
    char32_t c;
    bool expected;
};

TEST(CharExt, EnglishLingual) {
    // Accented Latin letters count, as does ª, but letters of other scripts such as α and ж do
    // not. The combining accent U+0301 is rejected by itself, so an é written as two characters
    // passes for its base letter and fails for its mark.
    const CharCase cases[] = {
        {U'a', true},       {U'Z', true},       {U'\u00E9', true},  {U'\u00AA', true},  {U'\u0101', true},
        {U'7', false},      {U'\u00B2', false}, {U' ', false},      {U'\u00A0', false}, {U'\'', false},
        {U'\u2019', false}, {U'$', false},      {U'\u20AC', false}, {U'\u0301', false}, {U'\u03B1', false},
        {U'\u0436', false}, {U'\u4E2D', false}, {U'\uAC00', false}, {U'\U0001F600', false},
        {U'\t', false},     {U'\u200B', false}, {U'-', false},      {U'"', false},      {U'\u0663', false},
        {U'\u2160', false}, {U'\u2620', false}, {U'\uFE0F', false}, {U'\u0000', false},
    };
    for (const auto& c : cases) {
        // C++20 deletes stream output of char32_t to a narrow stream, hence the cast; hex shows
        // the code point of the failing row.
        EXPECT_EQ(is_english_lingual(c.c), c.expected) << std::hex << static_cast<unsigned>(c.c);
    }
}

TEST(CharExt, Cjk) {
    // Hiragana U+3042 is accepted but Katakana U+30A2 is not, and the ideographic comma U+3001 is,
    // so true does not imply a letter.
    const CharCase cases[] = {
        {U'\u3042', true},  {U'\uAC00', true},  {U'\u4E2D', true},      {U'\u1100', true},
        {U'\u3001', true},  {U'\U00020000', true}, {U'\U00031350', true}, {U'\U0002EBF0', true},
        {U'\u30A2', false}, {U'\uFF21', false}, {U'a', false},          {U'\u3105', false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_cjk(c.c), c.expected) << std::hex << static_cast<unsigned>(c.c);
    }
}

TEST(CharExt, Vowel) {
    // The letter y is no vowel in either case, nor is é, although is_english_lingual accepts it.
    const CharCase cases[] = {
        {U'E', true}, {U'o', true}, {U'a', true}, {U'U', true}, {U'y', false}, {U'Y', false}, {U'\u00E9', false}, {U'b', false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_vowel(c.c), c.expected) << static_cast<unsigned>(c.c);
}

}  // namespace
}  // namespace lexoran_core
