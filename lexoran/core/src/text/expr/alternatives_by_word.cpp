// Filing alternatives by their first words, and the look-up at a cursor.
#include "text/expr/alternatives_by_word.h"

#include <algorithm>
#include <array>

#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core::expr {

void AlternativesByWord::add(const Expr& alternative, std::uint32_t ordinal) {
    auto words = alternative.first_words();
    if (!words) {
        anywhere_.push_back(ordinal);
        return;
    }
    ++filed_;
    for (std::u32string& word : *words) {
        longest_ = std::max(longest_, word.size());
        auto& ordinals = by_word_[std::move(word)];
        // A word repeated in one alternative's list files it once.
        if (ordinals.empty() || ordinals.back() != ordinal) ordinals.push_back(ordinal);
    }
}

const std::vector<std::uint32_t>* AlternativesByWord::filed_at(std::size_t cursor, Tokens tokens,
                                                                 std::u32string_view source) const {
    if (cursor >= tokens.size() || !tokens[cursor].kind.is_word()) return nullptr;
    const std::u32string_view chars = tokens[cursor].get_ch(source);
    // No filed word is longer; the rest fold on the stack, so that matching allocates nothing.
    if (chars.size() > longest_) return nullptr;
    std::array<char32_t, kFoldedOnStack> folded;
    if (chars.size() > folded.size()) {
        auto found = by_word_.find(std::u32string_view(fold_word(chars)));
        return found == by_word_.end() ? nullptr : &found->second;
    }
    for (std::size_t k = 0; k < chars.size(); ++k) folded[k] = ascii_lower(normalized_char(chars[k]));
    auto found = by_word_.find(std::u32string_view(folded.data(), chars.size()));
    return found == by_word_.end() ? nullptr : &found->second;
}

}  // namespace lexoran_core::expr
