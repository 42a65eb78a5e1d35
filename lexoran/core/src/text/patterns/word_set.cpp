// Word sets.
#include "text/patterns/word_set.h"

#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/utf8_text.h"

namespace lexoran_core::patterns {

namespace {

// Keeps a set of words in flat arrays and matches tokens through an index by length. Adding a word
// updates the exact characters, their folded copy, the offsets both share and the index together,
// so none of them may change alone. Matching compares folded characters, while the duplicate check
// compares exact ones.
char32_t folded(char32_t c) { return ascii_lower(normalized_char(c)); }

}  // namespace

WordSet::WordSet(std::initializer_list<std::string_view> words) {
    for (auto word : words) add(word);
}

void WordSet::add(std::string_view word) { add_chars(decode_utf8_lossy(word)); }

void WordSet::add_chars(std::u32string_view word) {
    // Compared unfolded, so "The" and "the" can both be stored.
    if (contains_chars(word)) return;
    const auto index = static_cast<std::uint32_t>(starts_.size() - 1);
    chars_.append(word);
    for (char32_t c : word) folded_.push_back(folded(c));
    starts_.push_back(static_cast<std::uint32_t>(chars_.size()));
    const std::size_t length = word.size();
    // Length n needs entries n and n + 1; new entries copy the last one, so lengths without words
    // are empty ranges. Adding "cat" to an empty set gives 0 0 0 0 1, and adding "an" then gives 0
    // 0 0 1 2 with by_length_ holding 1, 0.
    if (length_starts_.size() < length + 2) length_starts_.resize(length + 2, length_starts_.back());
    by_length_.insert(by_length_.begin() + length_starts_[length + 1], index);
    for (std::size_t n = length + 1; n < length_starts_.size(); ++n) ++length_starts_[n];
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
    // A token longer than every stored word has no range in the index.
    if (length + 1 >= length_starts_.size()) return false;
    auto text = token.get_ch(source);
    for (std::size_t k = length_starts_[length]; k < length_starts_[length + 1]; ++k) {
        const std::uint32_t start = starts_[by_length_[k]];
        bool equal = true;
        for (std::size_t i = 0; i < length && equal; ++i) equal = folded(text[i]) == folded_[start + i];
        if (equal) return true;
    }
    return false;
}

}  // namespace lexoran_core::patterns
