// Which unknown words are prose, shared by the rules that judge them.
#include "rules/grammar/prose_words.h"

#include <algorithm>

#include "common/unicode.h"

namespace lexoran_core::linting {
namespace {

bool is_punct(const Token& token, Punctuation::Kind kind) { return token.kind.is_punctuation_kind(kind); }

// Tokens that stay together in a path, a handle or an identifier when nothing separates them.
bool joins(const Token& token) {
    using K = Punctuation::Kind;
    if (token.kind.is_word_like()) return true;
    for (K kind : {K::Slash, K::Period, K::At, K::Hyphen, K::Underscore, K::Tilde}) {
        if (is_punct(token, kind)) return true;
    }
    return false;
}

}  // namespace

// Only word tokens are expected at i, and the checks run from cheapest to widest: the word's own
// characters first, then the unbroken run of tokens around it.
bool is_not_prose(Tokens tokens, std::size_t i, std::u32string_view word) {
    using K = Punctuation::Kind;
    for (char32_t c : word) {
        if ((c >= U'0' && c <= U'9') || c == U'/') return true;
    }
    // Whitespace ends the run, so in "see /usr/share/man now" every word of the path shares one
    // run that begins at the first slash.
    std::size_t first = i;
    while (first > 0 && joins(tokens[first - 1])) --first;
    std::size_t end = i + 1;
    while (end < tokens.size() && joins(tokens[end])) ++end;
    // The bound first + 1 < end keeps a lone tilde from looking past the run.
    if (is_punct(tokens[first], K::Slash) ||
        (is_punct(tokens[first], K::Tilde) && first + 1 < end && is_punct(tokens[first + 1], K::Slash))) {
        return true;
    }
    for (std::size_t j = first; j < end; ++j) {
        if (is_punct(tokens[j], K::At)) return true;
    }
    auto dotted = [&](std::size_t dot, std::size_t other) {
        return is_punct(tokens[dot], K::Period) && tokens[other].kind.is_word_like();
    };
    // Both bounds keep the period and the far word inside the run. For "path" in "os.path", i - 1
    // is the period and i - 2 is "os".
    return (i >= first + 2 && dotted(i - 1, i - 2)) || (i + 2 < end && dotted(i + 1, i + 2));
}


bool is_unknown_acronym(std::u32string_view word) {
    constexpr std::size_t kLongestAcronym = 5;
    // The dictionary is not consulted here; the caller must already know that the word is unknown.
    return word.size() <= kLongestAcronym &&
           std::all_of(word.begin(), word.end(), [](char32_t c) { return common::unicode::is_uppercase(c); });
}

}  // namespace lexoran_core::linting
