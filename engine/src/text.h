// Small text operations used around issues: UTF-16 offsets of characters, placing a quoted phrase
// inside a checked text, and apostrophe and quotation-mark styles.
#pragma once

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

}  // namespace quillmore_engine::text
