// Text helpers shared by the model-backed writing features: white-space cleaning of what the app
// sends, the loose comparison form of two texts, quoted literals for log lines and messages,
// character classes, and cutting a text at a UTF-16 offset.
#pragma once

#include "protocol.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillmore_engine::assist_text {

// Unicode Numeric (general categories Nd, Nl, No) and Alphabetic-or-Numeric.
bool is_numeric(char32_t c);
bool is_alphanumeric(char32_t c);

// Runs of white space become single blanks, the ends are trimmed, and the result is cut to its
// first max_chars characters (after the joining, so a cut text can end with a blank).
std::string clean(std::string_view text, std::size_t max_chars);

// The request's extra text key cleaned as clean() does; a missing or non-text key gives "".
std::string clean_arg(const protocol::Request& request, std::string_view key, std::size_t max_chars);

// The comparison form: only letters, numbers and white space kept, white space collapsed as
// clean() does, lower-cased.
std::string norm(std::string_view text);

// The text as a double-quoted literal: backslash and double quote escaped, line feed, carriage
// return and tab as \n, \r, \t, other control characters as \u{hex}.
std::string quoted(std::string_view text);

// The first `units` UTF-16 code units of the text, and the text from UTF-16 offset `units` on
// (empty when the offset lies beyond the end); half of a surrogate pair reads as U+FFFD.
std::u32string before_utf16(std::string_view text, std::uint64_t units);
std::u32string after_utf16(std::string_view text, std::uint64_t units);

// UTF-16 code units of the first `bytes` bytes of the text.
std::uint64_t utf16_offset_of_byte(std::string_view text, std::size_t bytes);

bool starts_with(std::string_view text, std::string_view prefix);
bool ends_with(std::string_view text, std::string_view suffix);

}  // namespace quillmore_engine::assist_text
