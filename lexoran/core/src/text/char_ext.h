// Classifications of one character: part of an English word, CJK, vowel.
#pragma once

namespace lexoran_core {

// True for Latin-script letters (accented letters and ordinal indicators included); false for
// white space, digits, symbols, punctuation, zero-width characters and other scripts.
bool is_english_lingual(char32_t c);
// True for characters of the CJK and Hangul blocks (Katakana and half-width forms excluded).
bool is_cjk(char32_t c);
// a, e, i, o, u in either ASCII case; y and accented vowels are not vowels here.
bool is_vowel(char32_t c);

constexpr bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
constexpr bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool is_ascii_hex_digit(char32_t c) { return is_ascii_digit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F'); }
constexpr bool is_ascii_alphanumeric(char32_t c) { return is_ascii_letter(c) || is_ascii_digit(c); }
constexpr char32_t ascii_lower(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 32 : c; }

// ASCII letters, or the Unicode Alphabetic property.
bool is_alphabetic(char32_t c);
// ASCII digits, or the Unicode general categories Nd, Nl and No.
bool is_numeric(char32_t c);

}  // namespace lexoran_core
