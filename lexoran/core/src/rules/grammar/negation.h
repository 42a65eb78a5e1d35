// Negation and relative clauses: an unknown word with the wrong negative prefix ("unpossible")
// and a doubled "that".
#pragma once

#include <string_view>

#include "linting/table_rule.h"
#include "text/token.h"

namespace lexoran_core::linting::negation {

// A word the dictionary lacks that begins with a negative prefix; "defo" is slang, not a prefix.
bool looks_negative_but_oov(const Token& token, std::u32string_view source);

// Reads the dictionary of its rule arguments.
extern const kit::RuleRow kWrongNegative;
extern const kit::RuleRow kThatWhich;

}  // namespace lexoran_core::linting::negation
