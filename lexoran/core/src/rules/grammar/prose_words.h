// Words that are not prose for the rules that judge unknown words: parts of paths, handles,
// dotted identifiers and words with digits, and the short capital words taken for acronyms.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/token.h"
#include "text/token_string_ext.h"

namespace lexoran_core::linting {

// Word token i of the tokens (its text `word`): a word with a digit ("v2", "latin1"), a pair the
// text model joined with a slash ("n/a"), or a word of a file path ("/usr/share/man", "~/bin"),
// of a handle ("@nodejs/backporters") or of a dotted identifier ("os.path").
bool is_not_prose(Tokens tokens, std::size_t i, std::u32string_view word);

// Up to five capitals, none the dictionary knows: an acronym ("CI", "LTS").
bool is_unknown_acronym(std::u32string_view word);

}  // namespace lexoran_core::linting
