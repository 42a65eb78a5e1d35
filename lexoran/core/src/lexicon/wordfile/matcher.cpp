// Parsing and matching affix conditions.
#include "lexicon/wordfile/matcher.h"

#include <algorithm>

#include <fmt/format.h>

#include "text/utf8_text.h"

namespace lexoran_core::spell::wordfile {
namespace {

// Turns a condition text into one operator per character position, then tests a word's characters
// against those operators one by one. Parsing walks decoded characters but reports errors in
// bytes, so this helper supplies the encoded size of each character: 1 for "a", 2 for "é", 3 for
// "€".
std::size_t utf8_length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

std::string display(const MatcherError& error) { return fmt::format("Unmatched bracket at index: {}", error.index); }

std::variant<Matcher, MatcherError> Matcher::parse(std::string_view text) {
    const std::u32string chars = decode_utf8_lossy(text);
    std::vector<Operator> operators;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == U'[') {
            const auto close = std::find(chars.begin() + std::ptrdiff_t(i) + 1, chars.end(), U']');
            // The offset still points at the "[" here, because byte moves on only once an operator
            // is complete: "ab[c" reports 2.
            if (close == chars.end()) return UnmatchedBracket{byte};
            std::u32string content(chars.begin() + std::ptrdiff_t(i) + 1, close);
            const std::size_t end = std::size_t(close - chars.begin());
            // Counts the bytes of the whole class, both brackets included. Setting i to the "]"
            // lets the loop's own increment step past it.
            for (std::size_t k = i; k <= end; ++k) byte += utf8_length(chars[k]);
            i = end;
            // Only a leading "^" negates; in "[a^]" it is an ordinary member of the set.
            if (content.starts_with(U'^')) {
                operators.emplace_back(NotInSet{content.substr(1)});
            } else {
                operators.emplace_back(InSet{std::move(content)});
            }
            continue;
        }
        if (c == U'.') {
            operators.emplace_back(AnyChar{});
        } else {
            operators.emplace_back(Exact{c});
        }
        byte += utf8_length(c);
    }
    return Matcher(std::move(operators));
}

bool Matcher::matches(std::u32string_view chars) const {
    // This must come first: it keeps operators_[i] in range below. A matcher without operators
    // accepts only empty text.
    if (chars.size() != operators_.size()) return false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const bool ok = std::visit(
            [c](const auto& op) {
                using T = std::decay_t<decltype(op)>;
                if constexpr (std::is_same_v<T, Exact>) return op.c == c;
                else if constexpr (std::is_same_v<T, InSet>) return op.chars.find(c) != std::u32string::npos;
                else if constexpr (std::is_same_v<T, NotInSet>) return op.chars.find(c) == std::u32string::npos;
                else return true;
            },
            operators_[i]);
        if (!ok) return false;
    }
    return true;
}

}  // namespace lexoran_core::spell::wordfile
