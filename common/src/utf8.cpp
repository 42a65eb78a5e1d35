// UTF-8 decoding and encoding, UTF-16 offsets.
#include "common/utf8.h"

namespace common::utf8 {

namespace {

// Converts between UTF-8 and UTF-32 and maps character offsets to UTF-16 offsets and back.
// Decoding rests on decode_next, which reads one character at a position and moves that position
// on; the strict functions stop at its first failure, while the lossy ones put U+FFFD in its place
// and carry on. Encoding rests on append, which writes one character at a time. The loops over
// text answer ASCII bytes themselves where speed matters.
bool in_range(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

}  // namespace

// The caller must ensure pos < text.size(). After a failure pos tells where reading stopped: still
// on an impossible lead byte, on the first byte that does not fit, or at the end when the text is
// cut short.
std::optional<char32_t> decode_next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t continuations;
    char32_t value;
    // The second byte's range rules out overlong forms, surrogates and values above U+10FFFF.
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    if (in_range(lead, 0xC2, 0xDF)) {
        continuations = 1;
        value = lead & 0x1F;
    } else if (in_range(lead, 0xE0, 0xEF)) {
        continuations = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) second_low = 0xA0;
        // ED A0 80 would decode to the surrogate U+D800, so A0 is refused here; likewise F4 90 80
        // 80 would be U+110000.
        if (lead == 0xED) second_high = 0x9F;
    } else if (in_range(lead, 0xF0, 0xF4)) {
        continuations = 3;
        value = lead & 0x07;
        if (lead == 0xF0) second_low = 0x90;
        if (lead == 0xF4) second_high = 0x8F;
    } else {
        // Continuation bytes, C0, C1 and F5 to FF cannot start a character. pos has not moved, so
        // a caller that goes on must step over the byte itself.
        return std::nullopt;
    }
    std::size_t at = pos + 1;
    for (std::size_t i = 0; i < continuations; ++i, ++at) {
        if (at >= text.size()) {
            pos = text.size();
            return std::nullopt;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool ok = i == 0 ? in_range(byte, second_low, second_high) : in_range(byte, 0x80, 0xBF);
        if (!ok) {
            // The offending byte is left unread, as it may start a character: in E2 82 41 the next
            // read begins at 41, "A".
            pos = at;
            return std::nullopt;
        }
        // Each continuation adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 0xE9.
        value = (value << 6) | (byte & 0x3F);
    }
    pos = at;
    return value;
}

char32_t decode_next_lossy(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    if (auto c = decode_next(text, pos)) return *c;
    // Without this step an impossible lead byte would leave pos in place and the callers' loops
    // would never end.
    if (pos == start) ++pos;
    return 0xFFFD;
}

bool is_valid(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Most text is ASCII: a byte below 0x80 is a character of its own.
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        if (!decode_next(text, pos)) return false;
    }
    return true;
}

std::optional<std::u32string> decode(std::string_view text) {
    std::u32string out;
    // No character takes less than one byte, so the byte count is enough room for them all.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto c = decode_next(text, pos);
        if (!c) return std::nullopt;
        out.push_back(*c);
    }
    return out;
}

std::u32string decode_lossy(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte < 0x80) {
            out.push_back(byte);
            ++pos;
            continue;
        }
        out.push_back(decode_next_lossy(text, pos));
    }
    return out;
}

void append(std::string& out, char32_t c) {
    // Replacing surrogates and values above U+10FFFF first keeps the bytes added here valid UTF-8.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC gives E2 82 AC: the top 4 bits, then 6, then 6.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) append(out, c);
    return out;
}

std::size_t utf16_length(std::u32string_view chars) { return utf16_offset(chars, chars.size()); }

std::size_t utf16_offset(std::u32string_view chars, std::size_t offset) {
    // An offset past the end counts as the end, which keeps the loop inside the text.
    if (offset > chars.size()) offset = chars.size();
    std::size_t units = 0;
    for (std::size_t i = 0; i < offset; ++i) units += utf16_units(chars[i]);
    return units;
}

std::size_t scalar_offset(std::u32string_view chars, std::size_t units) {
    std::size_t used = 0;
    std::size_t i = 0;
    for (; i < chars.size(); ++i) {
        used += utf16_units(chars[i]);
        // An offset inside a surrogate pair rounds down to that pair's character: in "a" then
        // U+1F600, 2 units give 1, since 1 + 2 exceeds 2. Offsets past the end give the character
        // count.
        if (used > units) break;
    }
    return i;
}

}  // namespace common::utf8
