// ICU-backed casing and character properties.
#include "common/unicode.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>


namespace common::unicode {

namespace {

// Changes the case of whole texts through ICU and answers questions about single characters from
// ICU's property tables. Whole-text casing turns UTF-32 or UTF-8 into an icu::UnicodeString, cases
// it there, and converts back to the form it came in. Single-character casing answers ASCII
// directly and hands the rest to the whole-text path. The functions share no state, so they can be
// called in any order.
icu::UnicodeString from_chars(std::u32string_view text) {
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                         static_cast<int32_t>(text.size()));
}

std::u32string to_chars(const icu::UnicodeString& text) {
    // countChar32 counts code points, not UTF-16 units, so the buffer has one slot per character:
    // U+1F600 is two units in the UnicodeString but one slot here.
    std::u32string out(static_cast<std::size_t>(text.countChar32()), U'\0');
    UErrorCode status = U_ZERO_ERROR;
    // The capacity is exactly the text's length. ICU reports the missing room for a terminating
    // zero as a warning and still writes every character.
    text.toUTF32(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), status);
    return out;
}

std::string to_utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString from_utf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

// The root locale keeps the result independent of the machine's language; under Turkish rules "I"
// would become a dotless i.
std::u32string to_lower(std::u32string_view text) { return to_chars(from_chars(text).toLower(icu::Locale::getRoot())); }

std::u32string to_upper(std::u32string_view text) { return to_chars(from_chars(text).toUpper(icu::Locale::getRoot())); }

std::string to_lower(std::string_view utf8) { return to_utf8(from_utf8(utf8).toLower(icu::Locale::getRoot())); }

std::string to_upper(std::string_view utf8) { return to_utf8(from_utf8(utf8).toUpper(icu::Locale::getRoot())); }

// Gives a string because one character can lower to several: U+0130 becomes "i" followed by
// U+0307.
std::u32string lower_of(char32_t c) {
    if (c < 0x80) return std::u32string(1, c >= 'A' && c <= 'Z' ? c + 32 : c);
    return to_lower(std::u32string_view(&c, 1));
}

// Upper-casing can lengthen too: U+00DF gives "SS".
std::u32string upper_of(char32_t c) {
    if (c < 0x80) return std::u32string(1, c >= 'a' && c <= 'z' ? c - 32 : c);
    return to_upper(std::u32string_view(&c, 1));
}

bool is_alphabetic(char32_t c) { return u_isUAlphabetic(static_cast<UChar32>(c)); }

// ASCII is answered here (a to z and A to Z are its only cased letters): most text is ASCII, and
// the dictionary's start-up asks this of every letter of every word.
bool is_lowercase(char32_t c) { return c < 0x80 ? c >= U'a' && c <= U'z' : u_isULowercase(static_cast<UChar32>(c)); }

bool is_uppercase(char32_t c) { return c < 0x80 ? c >= U'A' && c <= U'Z' : u_isUUppercase(static_cast<UChar32>(c)); }

bool is_white_space(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

UCharCategory general_category(char32_t c) { return static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c))); }

// Wider than the decimal digits: U+2167 (a Roman numeral) and U+00BD (one half) count as well.
bool is_numeric(char32_t c) {
    const UCharCategory category = general_category(c);
    return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER || category == U_OTHER_NUMBER;
}

UScriptCode script(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode code = uscript_getScript(static_cast<UChar32>(c), &status);
    return U_SUCCESS(status) ? code : USCRIPT_INVALID_CODE;
}

UBlockCode block(char32_t c) { return ublock_getCode(static_cast<UChar32>(c)); }

UEastAsianWidth east_asian_width(char32_t c) {
    return static_cast<UEastAsianWidth>(u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH));
}

// Terminal columns for one character, or nullopt for the control characters, which have no width.
// The order of the checks matters, as the earlier ones override the later.
std::optional<int> display_width(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return std::nullopt;
    if (c < 0x7F) return 1;
    const auto cp = static_cast<UChar32>(c);
    // Must come before the switch: the soft hyphen is a format character and would get 0 there.
    if (c == 0x00AD) return 1;  // the soft hyphen shows where the line breaks
    switch (u_charType(cp)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_FORMAT_CHAR: return 0;
    default: break;
    }
    // Catches invisible characters of other categories, such as U+3164, a letter that is also East
    // Asian wide and would otherwise get 2.
    if (u_hasBinaryProperty(cp, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return 0;
    // Vowel and trailing jamo join the leading one, which is wide: U+1100 U+1161 U+11A8 adds up to
    // 2 + 0 + 0.
    switch (u_getIntPropertyValue(cp, UCHAR_HANGUL_SYLLABLE_TYPE)) {
    case U_HST_VOWEL_JAMO:
    case U_HST_TRAILING_JAMO: return 0;
    default: break;
    }
    switch (east_asian_width(c)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH: return 2;
    default: return 1;
    }
}

}  // namespace common::unicode
