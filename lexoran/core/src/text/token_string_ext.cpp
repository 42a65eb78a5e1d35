// Token-list spans and indices.
#include "text/token_string_ext.h"

#include <algorithm>

namespace lexoran_core {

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

}  // namespace lexoran_core
