// ICU-backed character properties and case mappings.
#include "unicode.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "common/utf8.h"

namespace lexoran_core::unicode {

namespace {

using MapFn = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

// ICU maps UTF-16 strings, so the character is encoded, mapped and decoded again. The empty locale
// name selects the root locale, which keeps results independent of the machine's language
// settings.
Mapped map_full(char32_t c, MapFn fn) {
    UChar src[2];
    int32_t src_len = 0;
    // Writes two units for a character above U+FFFF and checks no bounds, hence the two-unit
    // buffer.
    U16_APPEND_UNSAFE(src, src_len, static_cast<UChar32>(c));
    // A full mapping has at most three characters, so six units at worst.
    UChar dst[8];
    UErrorCode status = U_ZERO_ERROR;
    int32_t dst_len = fn(dst, 8, src, src_len, "", &status);
    Mapped out;
    // On failure the character maps to itself, so a caller still gets one character.
    if (U_FAILURE(status)) {
        out.chars[0] = c;
        out.size = 1;
        return out;
    }
    // U16_NEXT advances i itself, by two units for a surrogate pair. The size test keeps writes
    // inside the three slots.
    for (int32_t i = 0; i < dst_len && out.size < out.chars.size();) {
        UChar32 cp;
        U16_NEXT(dst, i, dst_len, cp);
        out.chars[out.size++] = static_cast<char32_t>(cp);
    }
    return out;
}

}  // namespace

bool is_white_space(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE); }
bool is_alphabetic(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC); }
bool is_lowercase(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE); }
bool is_uppercase(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE); }

bool is_numeric(char32_t c) {
    // The mask has a single bit set, that of the character's category, so one AND tests all three
    // categories.
    auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (mask & (U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK)) != 0;
}

bool is_latin_script(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    // Characters shared between scripts, such as digits and most punctuation, have the script
    // Common and give false.
    return uscript_getScript(static_cast<UChar32>(c), &status) == USCRIPT_LATIN && U_SUCCESS(status);
}

char32_t block_start(char32_t c) {
    // ICU knows blocks by code, not by range; the ranges of the few blocks the text model asks
    // about are fixed by the Unicode standard, so look the code up and answer its first point.
    switch (ublock_getCode(static_cast<UChar32>(c))) {
        case UBLOCK_HANGUL_JAMO: return 0x1100;
        case UBLOCK_CJK_RADICALS_SUPPLEMENT: return 0x2E80;
        case UBLOCK_CJK_SYMBOLS_AND_PUNCTUATION: return 0x3000;
        case UBLOCK_HIRAGANA: return 0x3040;
        case UBLOCK_KATAKANA: return 0x30A0;
        case UBLOCK_HANGUL_COMPATIBILITY_JAMO: return 0x3130;
        case UBLOCK_CJK_STROKES: return 0x31C0;
        case UBLOCK_ENCLOSED_CJK_LETTERS_AND_MONTHS: return 0x3200;
        case UBLOCK_CJK_COMPATIBILITY: return 0x3300;
        case UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_A: return 0x3400;
        case UBLOCK_CJK_UNIFIED_IDEOGRAPHS: return 0x4E00;
        case UBLOCK_HANGUL_JAMO_EXTENDED_A: return 0xA960;
        case UBLOCK_HANGUL_SYLLABLES: return 0xAC00;
        case UBLOCK_HANGUL_JAMO_EXTENDED_B: return 0xD7B0;
        case UBLOCK_CJK_COMPATIBILITY_IDEOGRAPHS: return 0xF900;
        case UBLOCK_CJK_COMPATIBILITY_FORMS: return 0xFE30;
        case UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_B: return 0x20000;
        case UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_C: return 0x2A700;
        case UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_D: return 0x2B740;
        case UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_E: return 0x2B820;
        case UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_F: return 0x2CEB0;
        case UBLOCK_CJK_COMPATIBILITY_IDEOGRAPHS_SUPPLEMENT: return 0x2F800;
        case UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_G: return 0x30000;
        case UBLOCK_CJK_UNIFIED_IDEOGRAPHS_EXTENSION_H: return 0x31350;
        case UBLOCK_MISCELLANEOUS_SYMBOLS: return 0x2600;
        case UBLOCK_VARIATION_SELECTORS: return 0xFE00;
        case UBLOCK_SPECIALS: return 0xFFF0;
        case UBLOCK_EMOTICONS: return 0x1F600;
        case UBLOCK_SUPPLEMENTAL_SYMBOLS_AND_PICTOGRAPHS: return 0x1F900;
        default: break;
    }
    // A block newer than this ICU's tables.
    if (c >= 0x2EBF0 && c <= 0x2EE5F) return 0x2EBF0;  // CJK Unified Ideographs Extension I
    // Blocks that the switch does not list end here too: U+4E2D gives 0x4E00, but U+0041 gives 0
    // although it lies in Basic Latin.
    return 0;
}

bool has_zero_width(char32_t c) {
    // Controls have category Cc, which the mask below leaves out, so they are tested by range.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return true;
    if (c == 0x200B) return true;
    // These jamo are categorised as ordinary letters (Lo), so the category mask would miss them.
    if ((c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF)) return true;
    auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (mask & (U_GC_MN_MASK | U_GC_ME_MASK | U_GC_CF_MASK)) != 0;
}

// ASCII skips ICU, as its cases lie 32 apart: 'A' (65) gives 'a' (97). Other characters can grow:
// U+0130 becomes 'i' followed by U+0307.
Mapped to_lower_full(char32_t c) {
    if (c < 0x80) {
        Mapped m;
        m.chars[0] = (c >= U'A' && c <= U'Z') ? c + 32 : c;
        m.size = 1;
        return m;
    }
    return map_full(c, u_strToLower);
}

// The result can be longer than the input: U+00DF gives "SS", and the ligature U+FB03 gives "FFI",
// which fills all three slots of Mapped.
Mapped to_upper_full(char32_t c) {
    if (c < 0x80) {
        Mapped m;
        m.chars[0] = (c >= U'a' && c <= U'z') ? c - 32 : c;
        m.size = 1;
        return m;
    }
    return map_full(c, u_strToUpper);
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    // The byte count is an upper bound, since each decoded character uses up at least one byte.
    // The loop has no step of its own because next_utf8 moves i.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(next_utf8(text, i));
    return out;
}

char32_t next_utf8(std::string_view text, std::size_t& i) {
    // Kept so that the failure path can tell whether the decoder moved i; without that progress
    // decode_utf8 would loop forever.
    std::size_t start = i;
    if (auto c = common::utf8::decode_next(text, i)) return *c;
    // A malformed sequence is one replacement character; never stand still.
    if (i == start) ++i;
    return 0xFFFD;
}

void append_utf8(std::string& out, char32_t c) { common::utf8::append(out, c); }

std::string encode_utf8(std::u32string_view chars) { return common::utf8::encode(chars); }

}  // namespace lexoran_core::unicode
