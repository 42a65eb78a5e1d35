// Word matching under the three case rules.
#include "text/patterns/word.h"

#include <algorithm>

#include "common/unicode.h"
#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/utf8_text.h"

namespace lexoran_core::patterns {

// Tests one token against a stored word. The constructor decodes the UTF-8 form once into
// characters, and matches_token then rejects by kind and length, next by casing when the rule asks
// for it, and last character by character.
Word::Word(std::string_view word, WordCase word_case) : chars_(decode_utf8_lossy(word)), case_(word_case) {}

bool is_unmixed_casing(std::u32string_view chars) {
    if (chars.size() <= 1) return true;
    auto rest = chars.substr(1);
    auto lower = [](char32_t c) { return common::unicode::is_lowercase(c); };
    if (std::all_of(rest.begin(), rest.end(), lower)) return true;
    // Reached when some later character is not lower case: "USA" passes, while "mIX" fails on its
    // lower-case first character and "MiX" on its second.
    return !lower(chars.front()) && std::none_of(rest.begin(), rest.end(), lower);
}

bool Word::matches_token(const Token& token, std::u32string_view source) const {
    // The equal lengths checked here let the loop below index chars_ by text position.
    if (!token.kind.is_word() || token.span.len() != chars_.size()) return false;
    auto text = token.get_ch(source);
    if (case_ == WordCase::CaseInsensitiveUnmixed && !is_unmixed_casing(text)) return false;
    // A typographic apostrophe (or dash, or quote) in the text reads as the ASCII one written.
    const bool fold_case = case_ != WordCase::CaseSensitive;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = normalized_char(text[i]);
        if (c != chars_[i] && !(fold_case && ascii_lower(c) == ascii_lower(chars_[i]))) return false;
    }
    return true;
}

}  // namespace lexoran_core::patterns
