// Letter-case mapping and copying a text's casing onto a replacement.
#include "text/case.h"

#include "common/unicode.h"
#include "text/char_ext.h"
#include "text/utf8_text.h"

namespace lexoran_core {

// Classifies characters by case, maps them between cases and carries the casing of one text onto
// another. Both copy_casing overloads wrap their template in a Casing, and copy_casing_from pulls
// one case from it per letter of the target and hands that case to apply_to. ASCII is settled by
// range checks before the Unicode tables are consulted. A Casing only moves forward, so each one
// serves a single pass.
std::u32string apply_to(Case c, char32_t ch) {
    if (ch < 0x80) {
        if (c == Case::Upper && ch >= U'a' && ch <= U'z') return std::u32string(1, ch - 32);
        return std::u32string(1, c == Case::Lower ? ascii_lower(ch) : ch);
    }
    return c == Case::Upper ? common::unicode::upper_of(ch) : common::unicode::lower_of(ch);
}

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

bool is_all_caps(std::u32string_view chars) {
    std::size_t capitals = 0;
    for (char32_t ch : chars) {
        auto c = case_of(ch);
        if (c == Case::Lower) return false;
        // Adds 1 for a capital and 0 for an uncased character, so "A1" counts one capital and is
        // not all caps.
        capitals += c == Case::Upper;
    }
    return capitals >= 2;
}

// pos_ counts bytes in a UTF-8 text but characters in a character list; both loops move it past
// uncased characters.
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

// Re-cases the target in place while every character maps to one character, so that an ordinary
// word needs no new list; a mapping that expands (ß to SS) moves the rest into a new list.
std::u32string copy_casing_from(Casing casing, std::u32string target) {
    std::u32string expanded;
    bool in_place = true;
    Case current = Case::Lower;
    for (std::size_t i = 0; i < target.size(); ++i) {
        const char32_t ch = target[i];
        if (is_alphabetic(ch)) {
            // Only letters use up a template case. With template "AB", "c-de" becomes "C-DE": the
            // hyphen takes nothing, and e keeps the last case.
            if (auto next = casing.next()) current = *next;
        }
        const std::u32string cased = ch < 0x80 && !is_ascii_letter(ch) ? std::u32string(1, ch) : apply_to(current, ch);
        if (in_place && cased.size() == 1) {
            target[i] = cased[0];
            continue;
        }
        if (in_place) {
            expanded.reserve(target.size() + cased.size());
            // Copies just the i characters already re-cased; the rest still have to go through the
            // loop.
            expanded.assign(target, 0, i);
            in_place = false;
        }
        expanded += cased;
    }
    if (in_place) return target;
    return expanded;
}

}  // namespace

std::u32string copy_casing(std::u32string_view templ, std::u32string target) {
    return copy_casing_from(Casing(templ), std::move(target));
}

std::u32string copy_casing(std::string_view templ, std::u32string target) {
    return copy_casing_from(Casing(templ), std::move(target));
}

}  // namespace lexoran_core
