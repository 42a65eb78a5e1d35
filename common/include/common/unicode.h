// Unicode case mapping and character properties, backed by ICU (root locale, no language rules).
//
// Casing uses the full mappings, where one character may become several: U+0130 lowers to
// "i" + U+0307, "ß" uppers to "SS". Character properties are ICU's enums, so callers compare
// with ICU's names (U_DECIMAL_DIGIT_NUMBER, USCRIPT_LATIN, UBLOCK_EMOTICONS).
#pragma once

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <optional>
#include <string>
#include <string_view>

namespace common::unicode {

// Whole texts, with the context rules of full case mapping (a capital sigma at the end of a
// word lowers to final sigma). The UTF-8 forms write bytes that are not valid UTF-8 as U+FFFD.
std::u32string to_lower(std::u32string_view text);
std::u32string to_upper(std::u32string_view text);
std::string to_lower(std::string_view utf8);
std::string to_upper(std::string_view utf8);

// One character on its own (no context): one to three characters.
std::u32string lower_of(char32_t c);
std::u32string upper_of(char32_t c);

// Binary properties.
bool is_alphabetic(char32_t c);
bool is_lowercase(char32_t c);
bool is_uppercase(char32_t c);
bool is_white_space(char32_t c);

UCharCategory general_category(char32_t c);
// The number categories: Nd, Nl and No.
bool is_numeric(char32_t c);
UScriptCode script(char32_t c);
UBlockCode block(char32_t c);
UEastAsianWidth east_asian_width(char32_t c);

// Terminal column width: nothing for control characters (U+0000 to U+001F, U+007F to U+009F);
// 0 for combining and enclosing marks, format characters other than the soft hyphen, default
// ignorable characters and the conjoining Hangul vowels and final consonants; 2 for East Asian
// wide and full-width characters; 1 for everything else.
std::optional<int> display_width(char32_t c);

}  // namespace common::unicode
