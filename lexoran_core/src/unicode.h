// Unicode character properties and full case mappings the text model needs, answered by ICU.
// Every function takes one Unicode scalar value and never fails.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lexoran_core::unicode {

// The full case mapping of one character: one to three characters.
struct Mapped {
    std::array<char32_t, 3> chars{};
    std::uint8_t size = 0;

    const char32_t* begin() const { return chars.data(); }
    const char32_t* end() const { return chars.data() + size; }
};

bool is_white_space(char32_t c);
bool is_alphabetic(char32_t c);
bool is_lowercase(char32_t c);
bool is_uppercase(char32_t c);
// General categories Nd, Nl and No.
bool is_numeric(char32_t c);
bool is_latin_script(char32_t c);
// First code point of the character's Unicode block, or 0 when it lies in none.
char32_t block_start(char32_t c);
// Whether a terminal column-width table gives the character no width: controls, combining and
// enclosing marks, format characters, zero-width spaces and Hangul medial and final jamo.
bool has_zero_width(char32_t c);

Mapped to_lower_full(char32_t c);
Mapped to_upper_full(char32_t c);

// Decodes UTF-8; every byte sequence that is not well-formed becomes one U+FFFD.
std::u32string decode_utf8(std::string_view text);
// Decodes the character of `text` at byte `i` and moves `i` past it; a malformed sequence gives
// U+FFFD. `i` must be below the text's size.
char32_t next_utf8(std::string_view text, std::size_t& i);
std::string encode_utf8(std::u32string_view chars);
void append_utf8(std::string& out, char32_t c);

}  // namespace lexoran_core::unicode
