// UTF-8 decoding with validation, encoding, and offsets between Unicode scalar values (how the
// grammar library counts) and UTF-16 code units (how the app and the engine's issues count).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace common::utf8 {

// Decodes the scalar value that starts at text[pos] and moves pos past it. Malformed input (a
// stray continuation byte, a missing continuation byte, an overlong form, an encoded surrogate,
// a value above U+10FFFF) gives nothing and leaves pos at the first byte that breaks the
// sequence (text.size() when the text ends inside it). pos must be below text.size().
std::optional<char32_t> decode_next(std::string_view text, std::size_t& pos);

// The same, reading a malformed sequence as one U+FFFD and moving pos past at least one byte, so
// every text has a character list.
char32_t decode_next_lossy(std::string_view text, std::size_t& pos);

// Whether the whole text is well-formed UTF-8.
bool is_valid(std::string_view text);

// The scalar values of the text, or nothing when it is not well-formed UTF-8.
std::optional<std::u32string> decode(std::string_view text);

// The scalar values of the text, each malformed sequence read as one U+FFFD.
std::u32string decode_lossy(std::string_view text);

// Appends the UTF-8 form of one scalar value. A surrogate or a value above U+10FFFF, which no
// scalar value is, is written as U+FFFD.
void append(std::string& out, char32_t c);

// The UTF-8 form of the scalar values (non-scalars written as U+FFFD).
std::string encode(std::u32string_view chars);

// UTF-16 code units of one scalar value: 2 above U+FFFF, else 1.
constexpr std::size_t utf16_units(char32_t c) { return c > 0xFFFF ? 2 : 1; }

// UTF-16 code units of the whole sequence.
std::size_t utf16_length(std::u32string_view chars);

// UTF-16 offset of the scalar offset `offset` (the units of the characters before it); an
// offset past the end counts as the end.
std::size_t utf16_offset(std::u32string_view chars, std::size_t offset);

// Scalar offset of the UTF-16 offset `units`: the number of characters that end at or before
// it, so an offset inside a surrogate pair rounds down; past the end counts as the end.
std::size_t scalar_offset(std::u32string_view chars, std::size_t units);

}  // namespace common::utf8
