// Letter-case mapping and copying a text's casing onto a replacement.
#include "case.h"

#include "char_ext.h"

namespace lexoran_core {

unicode::Mapped apply_to(Case c, char32_t ch) {
    return c == Case::Upper ? unicode::to_upper_full(ch) : unicode::to_lower_full(ch);
}

std::optional<Case> case_of(char32_t ch) {
    if (ch < 0x80) {
        if (ch >= U'A' && ch <= U'Z') return Case::Upper;
        if (ch >= U'a' && ch <= U'z') return Case::Lower;
        return std::nullopt;
    }
    if (unicode::is_uppercase(ch)) return Case::Upper;
    if (unicode::is_lowercase(ch)) return Case::Lower;
    return std::nullopt;
}

std::optional<Case> Casing::next() {
    if (utf8_) {
        while (pos_ < text_.size()) {
            if (auto c = case_of(unicode::next_utf8(text_, pos_))) return c;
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
    Case current = Case::Lower;
    for (char32_t ch : target) {
        if (is_alphabetic(ch)) {
            if (auto next = casing.next()) current = *next;
        }
        for (char32_t m : apply_to(current, ch)) out.push_back(m);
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
