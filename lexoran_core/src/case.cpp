// Letter-case mapping and copying a text's casing onto a replacement.
#include "case.h"

#include "char_ext.h"
#include "common/unicode.h"
#include "utf8_text.h"

namespace lexoran_core {

// Returns a string rather than one character because a case mapping outside ASCII may give
// several, so callers must append the result. ASCII is mapped here by arithmetic: 'a' (97) minus
// 32 is 'A' (65).
std::u32string apply_to(Case c, char32_t ch) {
    if (ch < 0x80) {
        if (c == Case::Upper && ch >= U'a' && ch <= U'z') return std::u32string(1, ch - 32);
        return std::u32string(1, c == Case::Lower ? ascii_lower(ch) : ch);
    }
    return c == Case::Upper ? common::unicode::upper_of(ch) : common::unicode::lower_of(ch);
}

// None means the character has no case, as with digits, spaces and punctuation; Casing::next skips
// such characters.
std::optional<Case> case_of(char32_t ch) {
    if (ch < 0x80) {
        if (ch >= U'A' && ch <= U'Z') return Case::Upper;
        if (ch >= U'a' && ch <= U'z') return Case::Lower;
        return std::nullopt;
    }
    if (common::unicode::is_uppercase(ch)) return Case::Upper;
    if (common::unicode::is_lowercase(ch)) return Case::Lower;
    return std::nullopt;
}

// Each call resumes at pos_ and moves past the character it reports, so a Casing is used up as it
// is read. The text is read in place, as UTF-8 or as decoded characters depending on utf8_.
std::optional<Case> Casing::next() {
    if (utf8_) {
        while (pos_ < text_.size()) {
            if (auto c = case_of(next_utf8_lossy(text_, pos_))) return c;
        }
        return std::nullopt;
    }
    while (pos_ < chars_.size()) {
        if (auto c = case_of(chars_[pos_++])) return c;
    }
    return std::nullopt;
}

namespace {

std::u32string copy_casing_from(Casing casing, std::u32string_view target) {
    std::u32string out;
    out.reserve(target.size());
    // A template without any cased letter leaves this value standing, so the whole target is
    // lower-cased.
    Case current = Case::Lower;
    for (char32_t ch : target) {
        if (is_alphabetic(ch)) {
            // When the template runs out, its last case carries on: "Ab-C" over "wxyz" yields
            // Upper, Lower, Upper, then Upper again, giving "WxYZ".
            if (auto next = casing.next()) current = *next;
        }
        // ASCII digits and punctuation are copied as they are and use up no case from the
        // template.
        if (ch < 0x80 && !is_ascii_letter(ch)) {
            out.push_back(ch);
            continue;
        }
        out += apply_to(current, ch);
    }
    return out;
}

}  // namespace

std::u32string copy_casing(std::u32string_view templ, std::u32string target) {
    return copy_casing_from(Casing(templ), target);
}

std::u32string copy_casing(std::string_view templ, std::u32string target) {
    return copy_casing_from(Casing(templ), target);
}

}  // namespace lexoran_core
