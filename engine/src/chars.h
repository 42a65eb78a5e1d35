// Character-level helpers over UTF-8 text that the store, the practice keys and the checker share:
// lossy decoding, trimming and splitting at Unicode white space, and cutting a text to a number of
// characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::chars {

// The Unicode scalar values of a UTF-8 text; an ill-formed sequence reads as U+FFFD.
std::u32string decode(std::string_view text);

std::string_view trim(std::string_view text);
bool is_blank(std::string_view text);  // empty or white space only

// The pieces of a text between runs of white space, empty pieces dropped.
std::vector<std::string_view> split_white_space(std::string_view text);

size_t char_count(std::string_view text);
std::string_view first_chars(std::string_view text, size_t n);
std::string_view last_chars(std::string_view text, size_t n);

}  // namespace quillmore_engine::chars
