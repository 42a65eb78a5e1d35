// Text helpers of the engine over UTF-8: UTF-16 offsets and cuts, placing a quoted phrase in a
// checked text, quotation-mark styles, lossy decoding, trimming and splitting at white space,
// character counts and cuts, the cleaning and comparison forms of what the app sends, and
// quoted literals for log lines and messages.
#pragma once

#include "protocol/protocol.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmore_engine::text {

// Entry i is the UTF-16 offset where character i starts; the last entry is the UTF-16 length.
std::vector<std::uint64_t> char_to_utf16_table(std::u32string_view chars);
std::vector<std::uint64_t> char_to_utf16_table(std::string_view text);

using ByteRange = std::pair<std::size_t, std::size_t>;  // [start, end) in bytes

// Where a phrase quoted by the model stands in the text, avoiding the ranges already claimed:
// an exact whole-word occurrence first, then any exact one, then ignoring letter case, then with
// curly quotes folded to straight ones. Ranges always fall on character boundaries.
std::optional<ByteRange> find_span(std::string_view text, std::string_view phrase,
                                   const std::vector<ByteRange>& taken);

// Gives a replacement the apostrophe style of the text: curly when the text only uses curly ones.
std::string match_quote_style(std::string_view text, std::string_view replacement);

// Folds curly single and double quotation marks (and the modifier apostrophe) to straight ones.
char32_t straight_quote(char32_t c);

// The Unicode scalar values of a UTF-8 text; an ill-formed sequence reads as U+FFFD.
std::u32string decode(std::string_view text);

std::string_view trim(std::string_view text);
bool is_blank(std::string_view text);  // empty or white space only

// The pieces of a text between runs of white space, empty pieces dropped.
std::vector<std::string_view> split_white_space(std::string_view text);

size_t char_count(std::string_view text);
std::string_view first_chars(std::string_view text, size_t n);
std::string_view last_chars(std::string_view text, size_t n);

// Unicode Numeric (general categories Nd, Nl, No) and Alphabetic-or-Numeric.
bool is_numeric(char32_t c);
bool is_alphanumeric(char32_t c);
// Whether the text holds at least one Unicode alphabetic character, of any script.
bool has_letter(std::string_view text);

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

}  // namespace quillmore_engine::text
