// A unit's tokens as a result cache keeps them, and the test that a unit still reads the same:
// spans counted from the unit's start and quotation marks' partners from its first token, so a
// unit that moved, or one of the same characters elsewhere, compares equal where its marks pair
// alike.
#pragma once

#include <cstddef>
#include <vector>

#include "text/token.h"
#include "text/token_string_ext.h"

namespace lexoran_core::linting {

namespace unit_tokens_detail {

// A quotation mark's partner counted from the unit's first token (modulo 2^64 when it stands
// before the unit).
inline TokenKind relative_kind(TokenKind kind, std::size_t first_index) {
    if (auto* punctuation = kind.get_if<TokenKind::Punctuation>(); punctuation && punctuation->partner()) {
        punctuation->set_partner(*punctuation->partner() - first_index);
    }
    return kind;
}

inline bool same_kind(const TokenKind& now, const TokenKind& then, std::size_t first_index) {
    const auto* punctuation = now.get_if<TokenKind::Punctuation>();
    if (punctuation && punctuation->partner()) return relative_kind(now, first_index) == then;
    return now == then;
}

}  // namespace unit_tokens_detail

// The unit's tokens with spans from `start` and partners from `first_index` (the unit's first
// token's place in the document).
inline std::vector<Token> relative_tokens(Tokens unit, std::size_t first_index, std::size_t start) {
    std::vector<Token> out;
    out.reserve(unit.size());
    for (const Token& token : unit) {
        out.push_back(Token{unit_tokens_detail::relative_kind(token.kind, first_index),
                            Span(token.span.start - start, token.span.end - start)});
    }
    return out;
}

// Whether the unit's tokens, read that way, are the stored ones: kinds (metadata, tags and
// noun-phrase marks included), relative spans and relative partners.
inline bool same_tokens(Tokens unit, std::size_t start, std::size_t first_index, const std::vector<Token>& stored) {
    if (unit.size() != stored.size()) return false;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const Token& now = unit[i];
        const Token& then = stored[i];
        if (now.span.start - start != then.span.start || now.span.end - start != then.span.end) return false;
        if (!unit_tokens_detail::same_kind(now.kind, then.kind, first_index)) return false;
    }
    return true;
}

}  // namespace lexoran_core::linting
