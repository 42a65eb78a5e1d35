// Lexing URLs written as scheme://authority with an optional path.
#pragma once

#include <optional>
#include <string_view>

#include "text/lexing/lexing.h"

namespace lexoran_core::lexing {

std::optional<LexedToken> lex_url(std::u32string_view source);
std::optional<LexedToken> lex_url(std::u32string_view source, RunMemo& memo);

}  // namespace lexoran_core::lexing
