// Offsets, phrase placement, quote folding, character helpers, cleaning and literals over UTF-8 text.
#include "protocol/text.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "common/white_space.h"

#include <algorithm>
#include <fmt/format.h>

namespace quillmore_engine::text {
namespace {

// Works on UTF-8 views by decoding them into characters, while positions stay byte offsets or
// UTF-16 units as each function states. find_span runs three searches from strict to loose and
// stops at the first hit; the loosest searches a folded copy and maps its offsets back to the
// source. The splitting and counting helpers step through the bytes with next, and clean,
// clean_arg and norm are built on top of them. Functions returning string_view give views into
// their argument, so its buffer must outlive the result.
bool is_char_boundary(std::string_view text, size_t i) {
    return i == text.size() || (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80);
}

// Letters, numbers, and the marks that sit inside words: gluing a phrase to one of these on
// either side means the phrase was found inside a longer word.
bool is_word_char(char32_t c) {
    // With the apostrophe and hyphen counted, "well" in "well-known" is part of a longer word.
    return c == U'\'' || c == U'\u2019' || c == U'-' || common::unicode::is_alphabetic(c) ||
           common::unicode::is_numeric(c);
}

// Needs i above 0, since start is lowered before it is tested and would wrap round from 0.
char32_t char_before(std::string_view text, size_t i) {
    size_t start = i;
    do {
        --start;
    } while (start > 0 && !is_char_boundary(text, start));
    return text::decode(text.substr(start, i - start)).front();
}

// Needs i below text.size(); the end of the text counts as a boundary, which stops the loop at the
// last character.
char32_t char_at(std::string_view text, size_t i) {
    size_t end = i + 1;
    while (!is_char_boundary(text, end)) ++end;
    return text::decode(text.substr(i, end - i)).front();
}

bool overlaps_taken(ByteRange r, const std::vector<ByteRange>& taken) {
    for (const ByteRange& t : taken) {
        // Ranges are half open, so neighbours that only touch, such as [0, 4) and [4, 7), do not
        // overlap.
        if (r.first < t.second && t.first < r.second) return true;
    }
    return false;
}

// Looking for "cat" in "concatenate a cat", the hit at 3 is glued to letters and only remembered,
// and the free-standing one at [14, 17) is returned. Without that last word the answer would be
// [3, 6).
std::optional<ByteRange> exact_pass(std::string_view text, std::string_view needle,
                                    const std::vector<ByteRange>& taken) {
    // front() and back() need at least one character, and an empty needle would also keep the
    // search below from advancing; find_span turns blank phrases away first.
    const bool first_is_word = is_word_char(text::decode(needle).front());
    const bool last_is_word = is_word_char(text::decode(needle).back());
    std::optional<ByteRange> first_free;
    for (size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size())) {
        ByteRange r{at, at + needle.size()};
        if (overlaps_taken(r, taken)) continue;
        if (!first_free) first_free = r;
        // A needle that starts with a mark such as a comma cannot be glued at that side, so text
        // right before it does no harm.
        bool glued_start = r.first > 0 && first_is_word && is_word_char(char_before(text, r.first));
        bool glued_end = r.second < text.size() && last_is_word && is_word_char(char_at(text, r.second));
        if (!glued_start && !glued_end) return r;
    }
    return first_free;
}

std::optional<ByteRange> case_blind_pass(std::string_view text, std::string_view needle) {
    std::string lower_text = common::unicode::to_lower(text);
    // Offsets found in the lowered text are used on the original, so the pass gives up when
    // lowering changes the length, as with the three-byte Kelvin sign, which becomes a one-byte k.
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
    // Holds one entry more than text has bytes: the last is the source's length, so that a match
    // reaching the end can be mapped too.
    std::vector<size_t> source;
    bool changed = false;
};

Folded fold(std::string_view text) {
    Folded f;
    size_t i = 0;
    for (char32_t c : text::decode(text)) {
        size_t len = 1;
        while (!is_char_boundary(text, i + len)) ++len;
        char32_t folded = straight_quote(c);
        if (folded != c) f.changed = true;
        size_t before = f.text.size();
        common::utf8::append(f.text, folded);
        // A curly apostrophe takes three bytes and its straight form one, so for "it’s" the
        // entries are 0, 1, 2, 5 and, from the line after the loop, 6.
        f.source.insert(f.source.end(), f.text.size() - before, i);
        i += len;
    }
    f.source.push_back(text.size());
    return f;
}

std::optional<ByteRange> folded_pass(std::string_view text, std::string_view needle,
                                     const std::vector<ByteRange>& taken) {
    Folded t = fold(text);
    Folded n = fold(needle);
    // With nothing folded on either side, this search would only repeat the exact pass.
    if (!t.changed && !n.changed) return std::nullopt;
    for (size_t at = t.text.find(n.text); at != std::string::npos; at = t.text.find(n.text, at + n.text.size())) {
        // The end is the source offset of the byte after the match. Finding "'s" at 2 in the
        // folded "it’s" gives source[2] and source[4], the range [2, 6).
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
        // Characters above U+FFFF take a surrogate pair: "a😀b" gives the table 0, 1, 3, 4.
        units += c > 0xFFFF ? 2 : 1;
        table.push_back(units);
    }
    return table;
}

std::vector<std::uint64_t> char_to_utf16_table(std::string_view text) {
    return char_to_utf16_table(text::decode(text));
}

std::optional<ByteRange> find_span(std::string_view text, std::string_view phrase,
                                   const std::vector<ByteRange>& taken) {
    // The returned range covers the trimmed phrase, without the white space that surrounded it.
    std::string_view needle = text::trim(phrase);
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
    // Going byte by byte is enough, as the apostrophe is ASCII and its byte never occurs inside a
    // longer UTF-8 sequence.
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

namespace quillmore_engine::text {
namespace {

char32_t next(std::string_view text, size_t& i) { return common::utf8::decode_next_lossy(text, i); }

}  // namespace

std::u32string decode(std::string_view text) { return common::utf8::decode_lossy(text); }

std::string_view trim(std::string_view text) { return common::trim_white_space(text); }

bool is_blank(std::string_view text) { return trim(text).empty(); }

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t piece_start = 0;
    bool in_piece = false;
    for (size_t i = 0; i < text.size();) {
        // next moves i past the character, so its start is kept for marking where a piece begins
        // or ends.
        size_t at = i;
        bool space = common::unicode::is_white_space(next(text, i));
        if (space && in_piece) {
            pieces.push_back(text.substr(piece_start, at - piece_start));
            in_piece = false;
        } else if (!space && !in_piece) {
            piece_start = at;
            in_piece = true;
        }
    }
    // A piece running up to the end of the text has no white space after it to close it in the
    // loop.
    if (in_piece) pieces.push_back(text.substr(piece_start));
    return pieces;
}

size_t char_count(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) next(text, i);
    return n;
}

std::string_view first_chars(std::string_view text, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n && i < text.size(); ++k) next(text, i);
    return text.substr(0, i);
}

std::string_view last_chars(std::string_view text, size_t n) {
    size_t total = char_count(text);
    // Besides sparing the second walk, this keeps total - n below from wrapping round when the
    // text is shorter than n.
    if (total <= n) return text;
    size_t i = 0;
    for (size_t k = 0; k < total - n; ++k) next(text, i);
    return text.substr(i);
}

}  // namespace quillmore_engine::text

namespace quillmore_engine::text {

bool is_numeric(char32_t c) {
    switch (common::unicode::general_category(c)) {
        case U_DECIMAL_DIGIT_NUMBER:
        case U_LETTER_NUMBER:
        case U_OTHER_NUMBER:
            return true;
        default:
            return false;
    }
}

bool is_alphanumeric(char32_t c) { return common::unicode::is_alphabetic(c) || is_numeric(c); }

bool has_letter(std::string_view text) {
    const std::u32string chars = decode(text);
    return std::any_of(chars.begin(), chars.end(), common::unicode::is_alphabetic);
}

std::string clean(std::string_view text, std::size_t max_chars) {
    std::string joined;
    for (std::string_view piece : text::split_white_space(text)) {
        if (!joined.empty()) joined.push_back(' ');
        joined.append(piece);
    }
    // The cut is copied into a string of its own, because first_chars gives a view into the local
    // joined. For "  a   b " and a maximum of 2 the result is "a ".
    return std::string(text::first_chars(joined, max_chars));
}

std::string clean_arg(const protocol::Request& request, std::string_view key, std::size_t max_chars) {
    // The string made by value_or lives until the end of this statement, long enough for clean to
    // read it.
    return clean(request.arg_str(key).value_or(""), max_chars);
}

std::string norm(std::string_view text) {
    std::u32string kept;
    for (char32_t c : text::decode(text)) {
        if (is_alphanumeric(c) || common::unicode::is_white_space(c)) kept.push_back(c);
    }
    // Collapsing comes after the filtering, since a dropped mark can leave two blanks together:
    // "Well - don't!" becomes "well dont". npos as the maximum means no cut.
    std::string collapsed = clean(common::utf8::encode(kept), std::string::npos);
    return common::unicode::to_lower(collapsed);
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char32_t c : text::decode(text)) {
        switch (c) {
            case U'"': out += "\\\""; break;
            case U'\\': out += "\\\\"; break;
            case U'\n': out += "\\n"; break;
            case U'\r': out += "\\r"; break;
            case U'\t': out += "\\t"; break;
            default:
                if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
                    out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
                } else {
                    common::utf8::append(out, c);
                }
        }
    }
    out.push_back('"');
    return out;
}

std::u32string before_utf16(std::string_view text, std::uint64_t units) {
    std::u32string out;
    std::uint64_t seen = 0;
    for (char32_t c : text::decode(text)) {
        if (seen >= units) break;
        const std::uint64_t width = common::utf8::utf16_units(c);
        // A cut inside a surrogate pair keeps only its high half, which decodes as U+FFFD.
        out.push_back(seen + width > units ? U'\uFFFD' : c);
        seen += width;
    }
    return out;
}

// Cutting "a😀b" at 2 splits the pair: before_utf16 gives a and U+FFFD, and this function gives
// U+FFFD and b. At 3 the emoji falls whole into the first part.
std::u32string after_utf16(std::string_view text, std::uint64_t units) {
    std::u32string out;
    std::uint64_t seen = 0;
    for (char32_t c : text::decode(text)) {
        const std::uint64_t width = common::utf8::utf16_units(c);
        if (seen >= units) {
            out.push_back(c);
        } else if (seen + width > units) {
            out.push_back(U'\uFFFD');  // the low half of a pair cut in two
        }
        seen += width;
    }
    return out;
}

std::uint64_t utf16_offset_of_byte(std::string_view text, std::size_t bytes) {
    // Counted as the decoded text's length, without decoding it into a string of its own.
    const std::string_view head = text.substr(0, std::min(bytes, text.size()));
    std::uint64_t units = 0;
    for (std::size_t pos = 0; pos < head.size();) {
        // An ASCII byte is one character and one unit, so it needs no decoding. The first 7 bytes
        // of "aé😀" count 1 + 1 + 2 = 4 units.
        if (static_cast<unsigned char>(head[pos]) < 0x80) {
            ++pos;
            ++units;
            continue;
        }
        units += common::utf8::utf16_units(common::utf8::decode_next_lossy(head, pos));
    }
    return units;
}

bool starts_with(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a shorter text, which then compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    // The size test must come first: the subtraction would wrap for a longer suffix, and substr
    // throws on a start beyond the end.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace quillmore_engine::text
