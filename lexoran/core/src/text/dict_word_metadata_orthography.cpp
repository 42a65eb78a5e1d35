// Orthography flags from a word's letters: case pattern over its Latin letters, separators,
// and whether the whole word is a strict roman numeral (1 to 4999).
#include "text/dict_word_metadata_orthography.h"

#include "common/unicode.h"
#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core {
namespace {

// Accepts the typewriter, curly, modifier-letter and full-width forms, so the flag doesn't depend
// on how the text was typed.
bool is_apostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2018' || c == U'\u2019' || c == U'\u02BC' || c == U'\uFF07';
}

bool is_roman_letter(char32_t c) {
    switch (ascii_lower(c)) {
        case U'm':
        case U'd':
        case U'c':
        case U'l':
        case U'x':
        case U'v':
        case U'i': return true;
        default: return false;
    }
}

// Every character a roman letter, all in the same case.
bool only_roman_letters(std::u32string_view letters) {
    // `front()` needs a non-empty view; `from_letters` returns early on empty input.
    if (!is_roman_letter(letters.front())) return false;
    // ASCII capitals sort before 'a', so one comparison tells the case once the character is known
    // to be a roman letter.
    const bool upper = letters.front() < U'a';
    for (char32_t c : letters) {
        if (!is_roman_letter(c) || (c < U'a') != upper) return false;
    }
    return true;
}

bool take(std::u32string_view& rest, char32_t c) {
    if (rest.empty() || rest.front() != c) return false;
    rest.remove_prefix(1);
    return true;
}

void take_up_to(std::u32string_view& rest, char32_t c, int most) {
    for (int taken = 0; taken < most && take(rest, c); ++taken) continue;
}

// Reads thousands, hundreds, tens and ones in turn; anything left over means no numeral. "MCMXCIV"
// is consumed as m, cm, xc, iv and passes. "IIX" leaves x and fails.
bool is_roman_numeral(std::u32string_view letters) {
    const CharsCow lower = to_lower(letters);
    std::u32string_view rest = lower.view();
    take_up_to(rest, U'm', 4);
    check_roman_group(rest, U'c', U'd', U'm');
    check_roman_group(rest, U'x', U'l', U'c');
    check_roman_group(rest, U'i', U'v', U'x');
    return rest.empty();
}

}  // namespace

void check_roman_group(std::u32string_view& rest, char32_t one, char32_t five, char32_t ten) {
    if (take(rest, one)) {
        // A subtractive pair closes its group, so "IXI" leaves an i behind and is refused.
        if (take(rest, five) || take(rest, ten)) return;
        // One is already taken, so two more allow at most three.
        take_up_to(rest, one, 2);
    } else if (take(rest, five)) {
        take_up_to(rest, one, 3);
    }
}

OrthFlags OrthFlags::from_letters(std::u32string_view letters) {
    OrthFlags flags;
    if (letters.empty()) return flags;

    std::size_t lingual = 0;
    bool no_upper = true, no_lower = true;
    bool first_upper = false, first_lower = false, later_upper = false, later_lower = false;
    // Stays true across separators and skipped characters, so "first" means the first Latin
    // letter, not the first character.
    bool first_pending = true;
    for (char32_t c : letters) {
        if (c == U' ') {
            flags |= MULTIWORD;
            continue;
        }
        if (c == U'-') {
            flags |= HYPHENATED;
            continue;
        }
        if (is_apostrophe(c)) {
            flags |= APOSTROPHE;
            continue;
        }
        if (!is_english_lingual(c)) continue;
        ++lingual;
        if (common::unicode::is_lowercase(c)) {
            no_lower = false;
            (first_pending ? first_lower : later_lower) = true;
        } else if (common::unicode::is_uppercase(c)) {
            no_upper = false;
            (first_pending ? first_upper : later_upper) = true;
        } else {
            // A letter without case clears both first-letter marks, even late in the word, which
            // rules out the title and camel flags unless a cased first letter follows.
            first_upper = false;
            first_lower = false;
        }
        first_pending = false;
    }

    if (lingual > 0) {
        if (no_upper) flags |= LOWERCASE;
        if (no_lower) flags |= ALLCAPS;
        // A lone capital such as "A" is ALLCAPS but not TITLECASE.
        if (first_upper && !later_upper && lingual > 1) flags |= TITLECASE;
        if (first_lower && later_upper) flags |= LOWER_CAMEL;
        // "McDonald" lands here: capital first, then both cases. "iPhone" takes the line above.
        if (first_upper && later_lower && later_upper) flags |= UPPER_CAMEL;
    }
    // The same-case test must come first, because the numeral check lowercases its input. "mix"
    // gets this flag beside LOWERCASE (1009), while "Mix" does not.
    if (only_roman_letters(letters) && is_roman_numeral(letters)) flags |= ROMAN_NUMERALS;
    return flags;
}

}  // namespace lexoran_core
