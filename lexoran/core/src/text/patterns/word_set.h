// One word token equal to any word of a set: typographic dashes, apostrophes and quotes read as
// their ASCII forms and ASCII case folded on both sides. Words keep their insertion order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ranges>
#include <type_traits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/patterns/pattern.h"

namespace lexoran_core::patterns {

class WordSet final : public SingleTokenPattern {
public:
    WordSet() = default;
    WordSet(std::initializer_list<std::string_view> words);
    // Any sequence of words (texts, string views, character lists), added in order.
    template <std::ranges::input_range Words>
        requires(!std::same_as<std::remove_cvref_t<Words>, WordSet>)
    explicit WordSet(Words&& words) {
        for (auto&& word : words) {
            if constexpr (std::is_convertible_v<decltype(word), std::string_view>) {
                add(std::string_view(word));
            } else {
                add_chars(std::u32string_view(word));
            }
        }
    }

    // Appends the word unless a stored word has exactly the same characters.
    void add(std::string_view word);
    void add_chars(std::u32string_view word);
    // A stored word has exactly these characters (no folding).
    bool contains(std::string_view word) const;

    bool matches_token(const Token& token, std::u32string_view source) const override;
    std::optional<expr::FirstWords> first_words() const override;

private:
    std::u32string_view word_at(std::size_t i) const {
        return std::u32string_view(chars_).substr(starts_[i], starts_[i + 1] - starts_[i]);
    }
    bool contains_chars(std::u32string_view word) const;

    // Every word's characters one after another; word i runs from starts_[i] to starts_[i + 1].
    std::u32string chars_;
    std::vector<std::uint32_t> starts_{0};
    // The same characters folded, so that a token is compared only with the words of its length,
    // each folded once: words[by_length_[k]] for k from length_starts_[n] to length_starts_[n + 1]
    // are those of n characters.
    std::u32string folded_;
    std::vector<std::uint32_t> by_length_;
    std::vector<std::uint32_t> length_starts_{0};
};

}  // namespace lexoran_core::patterns
