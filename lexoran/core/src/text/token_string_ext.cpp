// Token-list spans and indices.
#include "text/token_string_ext.h"

#include <algorithm>

namespace lexoran_core {

// Reduces token lists to a covering span, its source text, word and noun positions, and slice
// ends. The span takes the least start and the greatest end, so tokens need not be in order.
// get_ch builds on it and passes the empty case on as no value.
std::optional<Span> span(Tokens tokens) {
    if (tokens.empty()) return std::nullopt;
    std::size_t start = tokens.front().span.start;
    std::size_t end = tokens.front().span.end;
    for (const auto& t : tokens) {
        start = std::min(start, t.span.start);
        end = std::max(end, t.span.end);
    }
    return Span(start, end);
}

std::optional<std::u32string_view> get_ch(Tokens tokens, std::u32string_view source) {
    auto s = span(tokens);
    if (!s) return std::nullopt;
    return s->get_content(source);
}

std::vector<std::size_t> iter_word_indices(Tokens tokens) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind.is_word()) out.push_back(i);
    }
    return out;
}

std::vector<std::size_t> iter_noun_indices(Tokens tokens) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind.is_noun()) out.push_back(i);
    }
    return out;
}

std::vector<std::uint32_t> TerminatedPieces::piece_ends(Tokens tokens, Terminator is_end) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if ((tokens[i].kind.*is_end)()) out.push_back(static_cast<std::uint32_t>(i + 1));
    }
    // Tokens after the last terminator still form a slice: five tokens with a terminator at index
    // 2 give ends 3 and 5. When the last token is itself a terminator, its end is already there
    // and no empty slice follows.
    if (!tokens.empty() && (out.empty() || out.back() != tokens.size())) out.push_back(static_cast<std::uint32_t>(tokens.size()));
    return out;
}

std::size_t TerminatedPieces::size() const {
    if (!is_end_) return ends_.size();
    std::size_t count = 0;
    for (auto it = begin(); it != end(); ++it) ++count;
    return count;
}

}  // namespace lexoran_core
