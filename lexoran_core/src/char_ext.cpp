// Character classes used by the lexer, the casing helpers and the word lists.
#include "char_ext.h"

#include "punctuation.h"
#include "unicode.h"

namespace lexoran_core {

namespace {

constexpr char32_t kCjkBlocks[] = {
    0x1100, 0x2E80, 0x3000, 0x3040, 0x3130, 0x31C0, 0x3200, 0x3300, 0x3400, 0x4E00, 0xA960, 0xAC00,
    0xD7B0, 0xF900, 0xFE30, 0x20000, 0x2A700, 0x2B740, 0x2B820, 0x2CEB0, 0x2EBF0, 0x2F800, 0x30000, 0x31350,
};

// Blocks of symbols and emoji whose letters-like characters never belong to a word.
constexpr char32_t kSymbolBlocks[] = {0x2600, 0xFE00, 0xFFF0, 0x1F600, 0x1F900};

template <std::size_t N>
bool in_blocks(char32_t c, const char32_t (&blocks)[N]) {
    char32_t start = unicode::block_start(c);
    if (start == 0) return false;
    for (char32_t b : blocks) {
        if (b == start) return true;
    }
    return false;
}

}  // namespace

bool is_alphabetic(char32_t c) { return is_ascii_letter(c) || (c >= 0x80 && unicode::is_alphabetic(c)); }

bool is_numeric(char32_t c) { return is_ascii_digit(c) || (c >= 0x80 && unicode::is_numeric(c)); }

bool is_english_lingual(char32_t c) {
    if (is_ascii_letter(c)) return true;
    if (c < 0x80) return false;  // ASCII digits, controls, spaces and punctuation
    if (unicode::is_white_space(c)) return false;
    if (is_numeric(c)) return false;
    if (in_blocks(c, kSymbolBlocks)) return false;
    if (unicode::has_zero_width(c)) return false;
    if (Punctuation::from_char(c)) return false;
    if (!is_alphabetic(c)) return false;
    if (is_cjk(c)) return false;
    return unicode::is_latin_script(c);
}

bool is_cjk(char32_t c) { return c >= 0x1100 && in_blocks(c, kCjkBlocks); }

bool is_vowel(char32_t c) {
    switch (ascii_lower(c)) {
        case U'a':
        case U'e':
        case U'i':
        case U'o':
        case U'u': return true;
        default: return false;
    }
}

}  // namespace lexoran_core
