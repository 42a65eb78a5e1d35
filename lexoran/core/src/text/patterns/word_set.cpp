// Word sets.
#include "text/patterns/word_set.h"

#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/utf8_text.h"

namespace lexoran_core::patterns {

namespace {

char32_t folded(char32_t c) { return ascii_lower(normalized_char(c)); }

}  // namespace

WordSet::WordSet(std::initializer_list<std::string_view> words) {
    for (auto word : words) add(word);
}

void WordSet::add(std::string_view word) { add_chars(decode_utf8_lossy(word)); }

void WordSet::add_chars(std::u32string_view word) {
    if (contains_chars(word)) return;
    chars_.append(word);
    starts_.push_back(static_cast<std::uint32_t>(chars_.size()));
}

bool WordSet::contains(std::string_view word) const { return contains_chars(decode_utf8_lossy(word)); }

bool WordSet::contains_chars(std::u32string_view word) const {
    for (std::size_t i = 0; i + 1 < starts_.size(); ++i) {
        if (word_at(i) == word) return true;
    }
    return false;
}

std::optional<expr::FirstWords> WordSet::first_words() const {
    expr::FirstWords out;
    for (std::size_t i = 0; i + 1 < starts_.size(); ++i) out.push_back(expr::fold_word(word_at(i)));
    return expr::settled(std::move(out));
}

bool WordSet::matches_token(const Token& token, std::u32string_view source) const {
    if (!token.kind.is_word()) return false;
    const std::size_t length = token.span.len();
    for (std::size_t i = 0; i + 1 < starts_.size(); ++i) {
        auto word = word_at(i);
        if (word.size() != length) continue;
        auto text = token.get_ch(source);
        bool equal = true;
        for (std::size_t k = 0; k < length && equal; ++k) equal = folded(text[k]) == folded(word[k]);
        if (equal) return true;
    }
    return false;
}

}  // namespace lexoran_core::patterns
