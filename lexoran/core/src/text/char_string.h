// Operations on character lists: lower-casing, typographic normalisation and comparisons with
// fixed texts that ignore ASCII case.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace lexoran_core {

// The result of an operation that may leave its input unchanged: either a view of the input
// itself (no copy) or a new owned list.
class CharsCow {
public:
    static CharsCow shared(std::u32string_view chars) { return CharsCow(chars); }
    static CharsCow owned(std::u32string chars) { return CharsCow(std::move(chars)); }

    bool is_owned() const { return std::holds_alternative<std::u32string>(value_); }
    std::u32string_view view() const {
        if (auto* owned = std::get_if<std::u32string>(&value_)) return *owned;
        return std::get<std::u32string_view>(value_);
    }
    operator std::u32string_view() const { return view(); }  // NOLINT: implicit by design
    std::u32string into_owned() && {
        if (auto* owned = std::get_if<std::u32string>(&value_)) return std::move(*owned);
        return std::u32string(std::get<std::u32string_view>(value_));
    }

private:
    explicit CharsCow(std::u32string_view chars) : value_(chars) {}
    explicit CharsCow(std::u32string chars) : value_(std::move(chars)) {}

    std::variant<std::u32string_view, std::u32string> value_;
};

// Full Unicode lower-case mapping; the input itself when every character is a lower-case letter.
CharsCow to_lower(std::u32string_view chars);
// Dashes, typographic apostrophes and quotation marks mapped to their ASCII forms; the input
// itself when nothing changes.
CharsCow normalized(std::u32string_view chars);
// The character `normalized` maps `c` to; ASCII maps to itself, which the word tests, called for
// every character they compare, find without a call.
char32_t normalized_beyond_ascii(char32_t c);
inline char32_t normalized_char(char32_t c) { return c < 0x80 ? c : normalized_beyond_ascii(c); }

// The comparisons below lower only the ASCII capitals of `chars` and compare them exactly with
// the given text, which is written in lower case and decoded from UTF-8.
bool eq_str(std::u32string_view chars, std::string_view text);
bool eq_any_ignore_ascii_case_str(std::u32string_view chars, std::span<const std::string_view> texts);
bool eq_any_ignore_ascii_case_str(std::u32string_view chars, std::initializer_list<std::string_view> texts);
bool eq_any_ignore_ascii_case_chars(std::u32string_view chars, std::span<const std::u32string_view> lists);
bool eq_any_ignore_ascii_case_chars(std::u32string_view chars,
                                    std::initializer_list<std::u32string_view> lists);
bool starts_with_ignore_ascii_case_str(std::u32string_view chars, std::string_view text);
bool ends_with_ignore_ascii_case_str(std::u32string_view chars, std::string_view text);
bool ends_with_ignore_ascii_case_chars(std::u32string_view chars, std::u32string_view suffix);

}  // namespace lexoran_core
