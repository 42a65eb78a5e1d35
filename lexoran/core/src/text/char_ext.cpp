// Character classes used by the lexer, the casing helpers and the word lists.
#include "text/char_ext.h"

#include <algorithm>
#include <array>

#include "common/unicode.h"
#include "text/punctuation.h"

namespace lexoran_core {

namespace {

constexpr char32_t kCjkBlocks[] = {
    0x1100, 0x2E80, 0x3000, 0x3040, 0x3130, 0x31C0, 0x3200, 0x3300, 0x3400, 0x4E00, 0xA960, 0xAC00,
    0xD7B0, 0xF900, 0xFE30, 0x20000, 0x2A700, 0x2B740, 0x2B820, 0x2CEB0, 0x2EBF0, 0x2F800, 0x30000, 0x31350,
};

// Blocks of symbols and emoji whose letters-like characters never belong to a word.
constexpr char32_t kSymbolBlocks[] = {0x2600, 0xFE00, 0xFFF0, 0x1F600, 0x1F900};

// Blocks are named by their first code point; ICU answers a block code, so compare codes.
template <std::size_t N>
std::array<UBlockCode, N> block_codes(const char32_t (&firsts)[N]) {
    std::array<UBlockCode, N> codes{};
    for (std::size_t i = 0; i < N; ++i) codes[i] = common::unicode::block(firsts[i]);
    return codes;
}

template <std::size_t N>
bool in_blocks(char32_t c, const std::array<UBlockCode, N>& codes) {
    UBlockCode block = common::unicode::block(c);
    if (block == UBLOCK_NO_BLOCK) return false;
    return std::find(codes.begin(), codes.end(), block) != codes.end();
}

// CJK Unified Ideographs Extension I is newer than this ICU's block table.
bool in_extension_i(char32_t c) { return c >= 0x2EBF0 && c <= 0x2EE5F; }

}  // namespace

bool is_alphabetic(char32_t c) { return is_ascii_letter(c) || (c >= 0x80 && common::unicode::is_alphabetic(c)); }

bool is_numeric(char32_t c) { return is_ascii_digit(c) || (c >= 0x80 && common::unicode::is_numeric(c)); }

bool is_english_lingual(char32_t c) {
    if (is_ascii_letter(c)) return true;
    if (c < 0x80) return false;  // ASCII digits, controls, spaces and punctuation
    if (common::unicode::is_white_space(c)) return false;
    if (is_numeric(c)) return false;
    static const auto symbol_codes = block_codes(kSymbolBlocks);
    if (in_blocks(c, symbol_codes)) return false;
    if (auto width = common::unicode::display_width(c); !width || *width == 0) return false;
    if (Punctuation::from_char(c)) return false;
    if (!is_alphabetic(c)) return false;
    if (is_cjk(c)) return false;
    return common::unicode::script(c) == USCRIPT_LATIN;
}

bool is_cjk(char32_t c) {
    static const auto cjk_codes = block_codes(kCjkBlocks);
    return c >= 0x1100 && (in_blocks(c, cjk_codes) || in_extension_i(c));
}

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
