// Character-list helpers shared by the lexer, the dictionary lookups and the rules.
#include "text/char_string.h"

#include "common/unicode.h"
#include "text/char_ext.h"
#include "text/utf8_text.h"

namespace lexoran_core {

namespace {

// Lower-cases, normalises and compares character lists. to_lower and normalized scan first and
// return a view of the input when no copy is needed, so a shared result lives only as long as the
// caller's characters. Comparisons with UTF-8 text run through matches_at, those with character
// lists through eq_ignore_ascii_case_chars. Both fold only the first operand, so an ASCII capital
// in the given text can never match.
bool is_lower_letter(char32_t c) {
    if (c < 0x80) return c >= U'a' && c <= U'z';
    return common::unicode::is_lowercase(c);
}

// Compares chars[from, from + n) with the whole text, where n is the text's character count;
// false when the text has more characters than are available.
bool matches_at(std::u32string_view chars, std::size_t from, std::string_view text, std::size_t& consumed) {
    std::size_t pos = from;
    std::size_t i = 0;
    while (i < text.size()) {
        if (pos >= chars.size()) return false;
        char32_t expected = next_utf8_lossy(text, i);
        if (ascii_lower(chars[pos]) != expected) return false;
        ++pos;
    }
    // Written only on a full match, so callers must check the result before reading it. An empty
    // text matches with 0 consumed.
    consumed = pos - from;
    return true;
}

// Counts characters rather than bytes, because the result is subtracted from a character index:
// "café" is five bytes but four characters.
std::size_t char_count(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        next_utf8_lossy(text, i);
        ++n;
    }
    return n;
}

}  // namespace

CharsCow to_lower(std::u32string_view chars) {
    bool all_lower = true;
    for (char32_t c : chars) {
        // Digits, spaces and punctuation also end the scan, so "a1" yields an owned copy although
        // no character changes. An owned result therefore does not prove a difference.
        if (!is_lower_letter(c)) {
            all_lower = false;
            break;
        }
    }
    if (all_lower) return CharsCow::shared(chars);
    std::u32string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        if (c < 0x80) {
            out.push_back(ascii_lower(c));
            continue;
        }
        // The full mapping can give more than one character, so the result may be longer than the
        // input and indices need not line up.
        out += common::unicode::lower_of(c);
    }
    return CharsCow::owned(std::move(out));
}

// Each character maps to exactly one, so normalising keeps the length and every position of the
// text.
char32_t normalized_beyond_ascii(char32_t c) {
    switch (c) {
        case U'\u2013':
        case U'\u2014':
        case U'\u2212':
        case U'\uFF0D': return U'-';
        case U'\u2018':
        case U'\u2019':
        case U'\u02BC':
        case U'\uFF07': return U'\'';
        case U'\u201C':
        case U'\u201D':
        case U'\uFF02': return U'"';
        default: return c;
    }
}

CharsCow normalized(std::u32string_view chars) {
    std::size_t first = 0;
    while (first < chars.size() && normalized_char(chars[first]) == chars[first]) ++first;
    if (first == chars.size()) return CharsCow::shared(chars);
    std::u32string out(chars);
    // Starts at the first character that changes, since the scan has shown that those before it
    // map to themselves.
    for (std::size_t i = first; i < out.size(); ++i) out[i] = normalized_char(out[i]);
    return CharsCow::owned(std::move(out));
}

bool eq_str(std::u32string_view chars, std::string_view text) {
    std::size_t consumed = 0;
    // The length check turns a prefix match into equality: "cats" against "cat" consumes 3 of 4
    // characters and fails.
    return matches_at(chars, 0, text, consumed) && consumed == chars.size();
}

bool eq_any_ignore_ascii_case_str(std::u32string_view chars, std::span<const std::string_view> texts) {
    for (auto text : texts) {
        if (eq_str(chars, text)) return true;
    }
    return false;
}

bool eq_any_ignore_ascii_case_str(std::u32string_view chars, std::initializer_list<std::string_view> texts) {
    return eq_any_ignore_ascii_case_str(chars, std::span<const std::string_view>(texts.begin(), texts.size()));
}

namespace {

bool eq_ignore_ascii_case_chars(std::u32string_view chars, std::u32string_view other) {
    // Equal sizes are required before the loop, which uses one index for both lists.
    if (chars.size() != other.size()) return false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (ascii_lower(chars[i]) != other[i]) return false;
    }
    return true;
}

}  // namespace

bool eq_any_ignore_ascii_case_chars(std::u32string_view chars, std::span<const std::u32string_view> lists) {
    for (auto other : lists) {
        if (eq_ignore_ascii_case_chars(chars, other)) return true;
    }
    return false;
}

bool eq_any_ignore_ascii_case_chars(std::u32string_view chars,
                                    std::initializer_list<std::u32string_view> lists) {
    return eq_any_ignore_ascii_case_chars(chars, std::span<const std::u32string_view>(lists.begin(), lists.size()));
}

bool starts_with_ignore_ascii_case_str(std::u32string_view chars, std::string_view text) {
    std::size_t consumed = 0;
    return matches_at(chars, 0, text, consumed);
}

bool ends_with_ignore_ascii_case_str(std::u32string_view chars, std::string_view text) {
    std::size_t n = char_count(text);
    // Keeps the unsigned subtraction below from wrapping, as 2 - 3 would for "at" and "ing". Both
    // char_count and matches_at decode with next_utf8_lossy, so they agree on the length.
    if (n > chars.size()) return false;
    std::size_t consumed = 0;
    return matches_at(chars, chars.size() - n, text, consumed);
}

bool ends_with_ignore_ascii_case_chars(std::u32string_view chars, std::u32string_view suffix) {
    // Without this test the start passed to substr would wrap around and substr would throw.
    if (suffix.size() > chars.size()) return false;
    return eq_ignore_ascii_case_chars(chars.substr(chars.size() - suffix.size()), suffix);
}

}  // namespace lexoran_core
