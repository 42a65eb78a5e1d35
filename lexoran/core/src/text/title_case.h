// Writing a run of tokens in title case: which words get a capital, proper nouns in their
// dictionary spelling, and clock times left alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/dictionary.h"
#include "text/token_string_ext.h"

namespace lexoran_core::title_case {

// The title-cased text of the tokens' span, or none when it is already in title case or the
// list is empty. The result has exactly as many characters as the text.
std::optional<std::u32string> try_make_title_case(Tokens tokens, std::u32string_view source,
                                                  const spell::Dictionary& dictionary);

// Whether title case writes the word with a capital (unknown words, numbers and other kinds do).
bool should_capitalize_token(const Token& token, std::u32string_view source);

// Whether the token at `index` is "am" or "pm" after a clock time ("10 am", "10:30 PM").
bool is_time_am_pm(std::size_t index, Tokens tokens, std::u32string_view source);

}  // namespace lexoran_core::title_case
