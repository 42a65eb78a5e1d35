// Trimming the Unicode White_Space characters from UTF-8 text.
#include "common/white_space.h"

#include <array>

namespace common {
namespace {

// The White_Space characters above ASCII, as UTF-8.
constexpr std::array<std::string_view, 19> WIDE_WHITE_SPACE = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

// The range from '\t' to '\r' is 0x09 to 0x0D, so it takes in line feed, vertical tab and form
// feed.
bool is_ascii_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Byte length of one leading white-space character; 0 means there is none and ends the trimming
// loop. U+0085 gives 2, U+3000 gives 3.
std::size_t white_space_prefix(std::string_view text) {
    if (text.empty()) return 0;
    if (is_ascii_white_space(text.front())) return 1;
    for (std::string_view ws : WIDE_WHITE_SPACE) {
        if (text.starts_with(ws)) return ws.size();
    }
    return 0;
}

std::size_t white_space_suffix(std::string_view text) {
    if (text.empty()) return 0;
    if (is_ascii_white_space(text.back())) return 1;
    for (std::string_view ws : WIDE_WHITE_SPACE) {
        // Compares the whole sequence, never the last byte alone: U+00E0 is C3 A0 and ends like
        // U+00A0, C2 A0, yet must stay.
        if (text.ends_with(ws)) return ws.size();
    }
    return 0;
}

}  // namespace

// The result is a view into the caller's text, empty when the text is all white space.
std::string_view trim_white_space_end(std::string_view text) {
    while (std::size_t n = white_space_suffix(text)) text.remove_suffix(n);
    return text;
}

std::string_view trim_white_space(std::string_view text) {
    while (std::size_t n = white_space_prefix(text)) text.remove_prefix(n);
    return trim_white_space_end(text);
}

}  // namespace common
