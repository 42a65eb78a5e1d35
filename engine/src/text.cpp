// Offsets, phrase placement and quote folding over UTF-8 text.
#include "text.h"

#include "chars.h"
#include "common/unicode.h"
#include "common/utf8.h"

namespace quillmore_engine::text {
namespace {

// A UTF-8 byte of the form 10xxxxxx continues a character, and other bytes start one. The end of
// the text counts as a boundary, so the scans below stop there.
bool is_char_boundary(std::string_view text, size_t i) {
    return i == text.size() || (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80);
}

// Letters, numbers, and the marks that sit inside words: gluing a phrase to one of these on
// either side means the phrase was found inside a longer word.
bool is_word_char(char32_t c) {
    return c == U'\'' || c == U'\u2019' || c == U'-' || common::unicode::is_alphabetic(c) ||
           common::unicode::is_numeric(c);
}

// Steps back over continuation bytes to the start of the previous character. Needs i > 0, because
// at 0 the first decrement would wrap round.
char32_t char_before(std::string_view text, size_t i) {
    size_t start = i;
    do {
        --start;
    } while (start > 0 && !is_char_boundary(text, start));
    return chars::decode(text.substr(start, i - start)).front();
}

// Needs i < text.size() with i on a boundary. The end of the text is itself a boundary, so the
// scan stops there at the latest.
char32_t char_at(std::string_view text, size_t i) {
    size_t end = i + 1;
    while (!is_char_boundary(text, end)) ++end;
    return chars::decode(text.substr(i, end - i)).front();
}

// Ranges are half-open, so two that only touch, such as [0, 3) and [3, 5), do not overlap.
bool overlaps_taken(ByteRange r, const std::vector<ByteRange>& taken) {
    for (const ByteRange& t : taken) {
        if (r.first < t.second && t.first < r.second) return true;
    }
    return false;
}

std::optional<ByteRange> exact_pass(std::string_view text, std::string_view needle,
                                    const std::vector<ByteRange>& taken) {
    // The needle must not be empty, which find_span ensures. An end that is not a word character
    // is not treated as glued: for ", and" the letter before the comma does not matter.
    const bool first_is_word = is_word_char(chars::decode(needle).front());
    const bool last_is_word = is_word_char(chars::decode(needle).back());
    std::optional<ByteRange> first_free;
    for (size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) {
        ByteRange r{at, at + needle.size()};
        if (overlaps_taken(r, taken)) continue;
        // Kept as the fallback. For "go" in "goes go", [0, 2) is glued to the "e" and only
        // remembered, then [5, 7) is returned; in "goes" alone [0, 2) is the answer.
        if (!first_free) first_free = r;
        bool glued_start = r.first > 0 && first_is_word && is_word_char(char_before(text, r.first));
        bool glued_end = r.second < text.size() && last_is_word && is_word_char(char_at(text, r.second));
        if (!glued_start && !glued_end) return r;
    }
    return first_free;
}

std::optional<ByteRange> case_blind_pass(std::string_view text, std::string_view needle) {
    std::string lower_text = common::unicode::to_lower(text);
    // Offsets found in the lowered text are used in the original, so a change of total byte length
    // ends this pass.
    if (lower_text.size() != text.size()) return std::nullopt;
    std::string lower_needle = common::unicode::to_lower(needle);
    size_t at = lower_text.find(lower_needle);
    if (at == std::string::npos) return std::nullopt;
    size_t end = at + lower_needle.size();
    if (!is_char_boundary(text, at) || !is_char_boundary(text, end)) return std::nullopt;
    return ByteRange{at, end};
}

// The text with quotes folded, and for every byte of it the offset of the source character.
struct Folded {
    std::string text;
    std::vector<size_t> source;
    bool changed = false;
};

Folded fold(std::string_view text) {
    Folded f;
    size_t i = 0;
    for (char32_t c : chars::decode(text)) {
        size_t len = 1;
        while (!is_char_boundary(text, i + len)) ++len;
        char32_t folded = straight_quote(c);
        if (folded != c) f.changed = true;
        size_t before = f.text.size();
        common::utf8::append(f.text, folded);
        // Each folded byte gets one entry pointing at the start of its source character. "it’s"
        // has 6 bytes and folds to 4, with source 0, 1, 2, 5 and the closing 6.
        f.source.insert(f.source.end(), f.text.size() - before, i);
        i += len;
    }
    // Gives a match that reaches the end of the folded text an end offset to look up.
    f.source.push_back(text.size());
    return f;
}

std::optional<ByteRange> folded_pass(std::string_view text, std::string_view needle,
                                     const std::vector<ByteRange>& taken) {
    Folded t = fold(text);
    Folded n = fold(needle);
    // With nothing folded on either side, this would only repeat the exact search.
    if (!t.changed && !n.changed) return std::nullopt;
    for (size_t at = t.text.find(n.text); at != std::string::npos; at = t.text.find(n.text, at + n.text.size())) {
        ByteRange r{t.source[at], t.source[at + n.text.size()]};
        if (!overlaps_taken(r, taken)) return r;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::uint64_t> char_to_utf16_table(std::u32string_view chars) {
    std::vector<std::uint64_t> table;
    table.reserve(chars.size() + 1);
    std::uint64_t units = 0;
    table.push_back(0);
    for (char32_t c : chars) {
        // Characters above U+FFFF take two UTF-16 units: "a", U+1F600 and "b" give the table 0, 1,
        // 3, 4.
        units += c > 0xFFFF ? 2 : 1;
        table.push_back(units);
    }
    return table;
}

std::vector<std::uint64_t> char_to_utf16_table(std::string_view text) {
    return char_to_utf16_table(chars::decode(text));
}

std::optional<ByteRange> find_span(std::string_view text, std::string_view phrase,
                                   const std::vector<ByteRange>& taken) {
    std::string_view needle = chars::trim(phrase);
    if (needle.empty()) return std::nullopt;
    if (auto r = exact_pass(text, needle, taken)) return r;
    if (auto r = case_blind_pass(text, needle)) return r;
    return folded_pass(text, needle, taken);
}

std::string match_quote_style(std::string_view text, std::string_view replacement) {
    if (text.find("\u2019") == std::string_view::npos || text.find('\'') != std::string_view::npos) {
        return std::string(replacement);
    }
    std::string out;
    // Going byte by byte works because the ASCII apostrophe byte does not occur inside a
    // multi-byte UTF-8 character.
    for (char c : replacement) {
        if (c == '\'') {
            out += "\u2019";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

char32_t straight_quote(char32_t c) {
    switch (c) {
        case U'\u2018':
        case U'\u2019':
        case U'\u02BC':
            return U'\'';
        case U'\u201C':
        case U'\u201D':
            return U'"';
        default:
            return c;
    }
}

}  // namespace quillmore_engine::text
