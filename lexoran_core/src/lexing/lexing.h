// The plain-English lexer: given the characters still to be lexed, the kind and length of the
// next token. Every sub-lexer is a pure function of the remaining characters and looks forward only.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "token_kind.h"

namespace lexoran_core::lexing {

struct LexedToken {
    // Characters consumed; at least 1.
    std::size_t length = 0;
    TokenKind kind;
};

// The next token; always present for non-empty input (a lone unknown character is Opaque).
std::optional<LexedToken> lex_english_token(std::u32string_view source);
// 0x followed by hexadecimal digits.
std::optional<LexedToken> lex_hex_number(std::u32string_view source);
// The longest decimal floating-point literal that does not end with a period.
std::optional<LexedToken> lex_number(std::u32string_view source);
// Letters, digits and apostrophes, without trailing apostrophes.
std::optional<LexedToken> lex_word(std::u32string_view source);

}  // namespace lexoran_core::lexing
