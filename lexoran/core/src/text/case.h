// The letter-case model: the case of one character, the cases of a text, and re-casing a
// replacement after the text it replaces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <string>

namespace lexoran_core {

enum class Case : std::uint8_t { Upper = 0, Lower = 1 };

// The full upper- or lower-case mapping of one character (one to three characters, held
// without a heap allocation).
std::u32string apply_to(Case c, char32_t ch);

// The case of a character: Upper for the Unicode Uppercase property, else Lower for the
// Lowercase property, else none (digits, punctuation, spaces, uncased letters).
std::optional<Case> case_of(char32_t ch);

// Lazy sequence of the cases of the cased characters of a character list or a UTF-8 text.
class Casing {
public:
    explicit Casing(std::u32string_view chars) : chars_(chars), utf8_(false) {}
    explicit Casing(std::string_view text) : text_(text), utf8_(true) {}

    // The next case, or none when no cased character is left.
    std::optional<Case> next();

private:
    std::u32string_view chars_;
    std::string_view text_;
    std::size_t pos_ = 0;
    bool utf8_;
};

// Written in capitals: at least two upper-case letters and no lower-case one ("YORK", "TL;DR").
bool is_all_caps(std::u32string_view chars);

inline Casing get_casing(std::u32string_view chars) { return Casing(chars); }
inline Casing get_casing(std::string_view text) { return Casing(text); }

// The target re-cased after the template, letter by letter; once the template's cased letters
// run out its last case carries on; a template without cased letters gives lower case.
std::u32string copy_casing(std::u32string_view templ, std::u32string target);
std::u32string copy_casing(std::string_view templ, std::u32string target);

}  // namespace lexoran_core
