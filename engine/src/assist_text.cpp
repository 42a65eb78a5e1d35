// Cleaning, comparison forms, literals and UTF-16 cuts.
#include "assist_text.h"

#include "chars.h"
#include "common/unicode.h"
#include "common/utf8.h"

#include <fmt/format.h>

#include <algorithm>

namespace quillmore_engine::assist_text {

// Brings texts into the forms in which the writing features compare, log and cut them. Characters
// are read through the lossy decoding of the chars helpers, so ill-formed UTF-8 is worked on like
// other input instead of failing. clean does the white-space work for clean_arg and norm, and norm
// first filters the characters with is_alphanumeric. The UTF-16 functions count code units, so a
// character beyond U+FFFF counts as two. Nothing is kept between calls.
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

std::string clean(std::string_view text, std::size_t max_chars) {
    std::string joined;
    for (std::string_view piece : chars::split_white_space(text)) {
        if (!joined.empty()) joined.push_back(' ');
        joined.append(piece);
    }
    // The cut counts characters, not bytes, so it cannot split a multi-byte character.
    return std::string(chars::first_chars(joined, max_chars));
}

std::string clean_arg(const protocol::Request& request, std::string_view key, std::size_t max_chars) {
    return clean(request.arg_str(key).value_or(""), max_chars);
}

std::string norm(std::string_view text) {
    std::u32string kept;
    for (char32_t c : chars::decode(text)) {
        // Dropped characters leave no gap: "don't" becomes "dont". In "Well - yes" the dash goes
        // first and clean then joins the two blanks left, giving "well yes"; collapsing before the
        // filter would leave both blanks.
        if (is_alphanumeric(c) || common::unicode::is_white_space(c)) kept.push_back(c);
    }
    std::string collapsed = clean(common::utf8::encode(kept), std::string::npos);
    return common::unicode::to_lower(collapsed);
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char32_t c : chars::decode(text)) {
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
    for (char32_t c : chars::decode(text)) {
        if (seen >= units) break;
        const std::uint64_t width = common::utf8::utf16_units(c);
        // A cut inside a surrogate pair keeps only its high half, which decodes as U+FFFD.
        out.push_back(seen + width > units ? U'\uFFFD' : c);
        seen += width;
    }
    return out;
}

std::u32string after_utf16(std::string_view text, std::uint64_t units) {
    std::u32string out;
    std::uint64_t seen = 0;
    for (char32_t c : chars::decode(text)) {
        // A character of two units from offset 1 to 3, cut at 2, shows here as one U+FFFD;
        // before_utf16 cut at 2 ends in one as well.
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
    return common::utf8::utf16_length(chars::decode(text.substr(0, std::min(bytes, text.size()))));
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    // The size test must come first: with a longer suffix the subtraction would wrap and substr
    // would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace quillmore_engine::assist_text
