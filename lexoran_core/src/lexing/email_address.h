// Lexing e-mail addresses: a local part (plain or quoted), an at sign and a host-name domain.
#pragma once

#include <optional>
#include <string_view>

#include "lexing/lexing.h"

namespace lexoran_core::lexing {

std::optional<LexedToken> lex_email_address(std::u32string_view source);

}  // namespace lexoran_core::lexing
