// Lexing host names: runs of dotted labels of ASCII letters, digits and hyphens.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/lexing/lexing.h"

namespace lexoran_core::lexing {

// The length of the dotted labels at the start, periods after them included.
std::optional<std::size_t> lex_hostname(std::u32string_view source);
// A host name that ends in one of the known endings (com, org, txt, uk, ...) and not in a period.
std::optional<LexedToken> lex_hostname_token(std::u32string_view source);
std::optional<LexedToken> lex_hostname_token(std::u32string_view source, RunMemo& memo);

}  // namespace lexoran_core::lexing
