// The initial sound of a word: letter names for initialisms, then a table of spelling rules.
#include "text/indefinite_article.h"

#include <algorithm>

#include "text/case.h"
#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core::indefinite_article {

namespace {

// A, E, F, H, I, L, M, N, O, R, S and X have names that begin with a vowel sound.
InitialSound letter_name(char32_t first) {
    // Only ASCII small letters are raised, so h (104) becomes H (72). Anything that is not a
    // listed letter, digits included, falls to Consonant.
    switch (first >= U'a' && first <= U'z' ? first - 32 : first) {
        case U'A':
        case U'E':
        case U'F':
        case U'H':
        case U'I':
        case U'L':
        case U'M':
        case U'N':
        case U'O':
        case U'R':
        case U'S':
        case U'X': return InitialSound::Vowel;
        default: return InitialSound::Consonant;
    }
}

bool begins(std::u32string_view word, std::u32string_view prefix) { return word.starts_with(prefix); }

bool begins_any(std::u32string_view word, std::initializer_list<std::u32string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](auto p) { return word.starts_with(p); });
}

// An initialism read as a word: three letters first, no V directly before a C, a consonant
// then a vowel (NASA, NATO, LASER).
bool reads_as_word(std::u32string_view word) {
    // Stepping three characters in needs a word at least that long; the caller tests the size
    // first.
    if (!std::all_of(word.begin(), word.begin() + 3, is_alphabetic)) return false;
    if (word.find(U"VC") != std::u32string_view::npos) return false;
    // NASA passes with N then A; FBI fails because B is no vowel, and is spelled out by letter
    // names.
    return !is_vowel(word[0]) && is_vowel(word[1]);
}

// Expects a non-empty word in lower case. The first rule that fits decides, so the exceptions must
// stay above the switch on the first letter: hour is caught early, while house reaches the switch
// and gives Consonant.
InitialSound by_spelling(std::u32string_view w, Dialect dialect) {
    if (w == U"npm" || w == U"sos" || w == U"xbox") return InitialSound::Vowel;
    if (w == U"once") return InitialSound::Consonant;
    if (begins_any(w, {U"ng", U"nv", U"rz", U"heir", U"hour", U"hones", U"honor"})) return InitialSound::Vowel;
    // Covers words such as x-ray; xylophone passes on to the switch and gives Consonant.
    if (w.size() >= 2 && w[0] == U'x' &&
        (w[1] == U'o' || w[1] == U's' || w[1] == U'-' || w[1] == U'\'' || w[1] == U'.')) {
        return InitialSound::Vowel;
    }
    if (w.size() >= 3 && begins(w, U"mp") && is_ascii_digit(w[2])) return InitialSound::Vowel;
    // In the other dialects herb falls through to the switch, where h gives Consonant.
    if (begins(w, U"herb") && (dialect == Dialect::American || dialect == Dialect::Canadian)) {
        return InitialSound::Vowel;
    }
    if (begins_any(w, {U"euc", U"eug", U"eur", U"euph", U"one", U"ude", U"uk", U"uw", U"usa", U"use", U"usi", U"usu"})) {
        return InitialSound::Consonant;
    }
    if (begins(w, U"eul") && !begins(w, U"eule")) return InitialSound::Consonant;
    // unicorn stops here as Consonant, while unimportant and uninvited go on to the switch and
    // give Vowel. The next two rules carve out urban, urgent and utter in the same way.
    if (begins(w, U"uni") && !begins(w, U"unim") && !begins(w, U"unin")) return InitialSound::Consonant;
    if (begins(w, U"ur") && !begins(w, U"urb") && !begins(w, U"urg")) return InitialSound::Consonant;
    if (begins(w, U"ut") && !begins(w, U"utt")) return InitialSound::Consonant;
    if (begins(w, U"ubi")) return InitialSound::Either;
    switch (w[0]) {
        case U'a':
        case U'e':
        case U'i':
        case U'o':
        case U'u': return InitialSound::Vowel;
        default: return InitialSound::Consonant;
    }
}

}  // namespace

std::optional<InitialSound> starts_with_vowel(std::u32string_view word, Dialect dialect) {
    if (word.empty()) return std::nullopt;
    // Must come before the initialism test, which would settle URL as Consonant from the name of U
    // alone. Only these exact capitals match.
    if (word == U"URL" || word == U"SQL" || word == U"LED") return InitialSound::Either;

    // Leading capitals: FBIs is read as FBI, iPhone as i.
    if (word.size() >= 2) {
        auto first_case = case_of(word[0]);
        // Acts only when the second character is a capital, so Hour stays whole. The cut then
        // keeps the leading run that shares the first character's case: MP3 becomes MP.
        if (first_case && case_of(word[1]) == Case::Upper) {
            std::size_t cut = 1;
            while (cut < word.size() && case_of(word[cut]) == first_case) ++cut;
            word = word.substr(0, cut);
        }
    }

    // Characters that are not letters do not spoil an initialism: F-16 counts as one, fails
    // reads_as_word at the hyphen, and gets Vowel from the name of F.
    bool initialism = std::all_of(word.begin(), word.end(), [](char32_t c) {
        return !is_alphabetic(c) || case_of(c) == Case::Upper;
    });
    if (initialism) {
        if (word.size() <= 2 || !reads_as_word(word)) return letter_name(word[0]);
    } else if (word.size() == 1) {
        return letter_name(word[0]);
    }

    bool has_upper = std::any_of(word.begin(), word.end(), [](char32_t c) { return case_of(c) == Case::Upper; });
    // The spelling rules are written in lower case, so a word with capitals is lowered first;
    // others skip that conversion.
    if (!has_upper) return by_spelling(word, dialect);
    auto lowered = to_lower(word);
    return by_spelling(lowered.view(), dialect);
}

}  // namespace lexoran_core::indefinite_article
