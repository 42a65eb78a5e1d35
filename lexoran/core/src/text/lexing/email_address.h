// Lexing e-mail addresses: a local part (plain or quoted), an at sign and a host-name domain.
#pragma once

#include <optional>
#include <string_view>

#include "text/lexing/lexing.h"

namespace lexoran_core::lexing {

// A character an unquoted local part may hold; the lexer also asks it before trying any address.
bool is_plain_local_char(char32_t c);

std::optional<LexedToken> lex_email_address(std::u32string_view source);

}  // namespace lexoran_core::lexing
