// Suffix rules for regular noun plurals and singulars.
#include "lexicon/regular_nouns.h"

#include "text/char_string.h"

namespace lexoran_core {
namespace {

// Builds spelling guesses for a noun's plural or singular, then filters them through a dictionary.
// The two candidate functions try their endings in a fixed order without stopping at the first
// match, so a word may collect several guesses. The two lookup functions go through that list in
// order and keep the guesses whose metadata fits.
bool ends_with(std::u32string_view word, std::u32string_view suffix) {
    return ends_with_ignore_ascii_case_chars(word, suffix);
}

// `count` must not exceed the word's length; the unsigned difference would wrap and the whole word
// would be kept.
std::u32string cut(std::u32string_view word, std::size_t count, std::u32string_view add) {
    std::u32string out(word.substr(0, word.size() - count));
    out += add;
    return out;
}

}  // namespace

std::vector<std::u32string> get_plural_candidates(std::u32string_view word) {
    std::vector<std::u32string> out;
    if (word.empty()) return out;
    const std::size_t n = word.size();
    if (n >= 2 && ends_with(word, U"y")) out.push_back(cut(word, 1, U"ies"));
    if (n >= 2 && ends_with(word, U"fe")) out.push_back(cut(word, 2, U"ves"));
    if (ends_with(word, U"f")) out.push_back(cut(word, 1, U"ves"));
    out.push_back(cut(word, 0, U"s"));
    out.push_back(cut(word, 0, U"es"));
    return out;
}

std::vector<std::u32string> get_singular_candidates(std::u32string_view word) {
    std::vector<std::u32string> out;
    if (word.empty()) return out;
    const std::size_t n = word.size();
    if (n >= 3 && ends_with(word, U"ies")) out.push_back(cut(word, 3, U"y"));
    if (n >= 3 && ends_with(word, U"ves")) {
        out.push_back(cut(word, 3, U"fe"));
        out.push_back(cut(word, 3, U"f"));
    }
    if (n >= 3 && ends_with(word, U"es")) out.push_back(cut(word, 2, U""));
    // The "ss" test keeps "glass" from giving "glas", while "glasses" gives "glass" by the rule
    // above and "glasse" here.
    if (ends_with(word, U"s") && !ends_with(word, U"ss")) out.push_back(cut(word, 1, U""));
    return out;
}

std::vector<std::u32string> get_plurals(const spell::Dictionary& dictionary, std::u32string_view word) {
    std::vector<std::u32string> out;
    for (std::u32string& candidate : get_plural_candidates(word)) {
        const DictWordMetadata* metadata = dictionary.get_word_metadata(candidate);
        if (metadata && metadata->is_plural_noun()) out.push_back(std::move(candidate));
    }
    return out;
}

std::vector<std::u32string> get_singulars(const spell::Dictionary& dictionary, std::u32string_view word) {
    std::vector<std::u32string> out;
    for (std::u32string& candidate : get_singular_candidates(word)) {
        const DictWordMetadata* metadata = dictionary.get_word_metadata(candidate);
        // An unset `is_plural` passes, and so does a noun marked both plural and singular;
        // `is_noun` is tested first because `noun` is dereferenced next.
        if (metadata && metadata->is_noun() &&
            (metadata->noun->is_plural != true || metadata->noun->is_singular == true)) {
            out.push_back(std::move(candidate));
        }
    }
    return out;
}

}  // namespace lexoran_core
