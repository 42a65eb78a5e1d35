// The plain-English lexer: given the characters still to be lexed, the kind and length of the
// next token. Every sub-lexer is a pure function of the remaining characters and looks forward only.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/token_kind.h"

namespace lexoran_core::lexing {

struct LexedToken {
    // Characters consumed; at least 1.
    std::size_t length = 0;
    TokenKind kind;
};

// What a loop over one text remembers between tokens: the last run of characters that the URL
// scheme and the host-name forms scanned. A later token that starts inside the same run takes the
// run's end from here instead of scanning it again; without that, a long run of dotted or
// hyphenated words would cost its whole length at every word in it. Pointers are into the text.
struct RunMemo {
    struct Run {
        const char32_t* start = nullptr;
        const char32_t* end = nullptr;
        const char32_t* last_period = nullptr;  // the run's last period, or null
    };
    Run scheme;  // ASCII letters, digits, + - and .
    Run labels;  // ASCII letters, digits, - and .
};

// The run of characters that `in_run` accepts from the start of `source` (which must start with
// one), taken from `run` when `source` starts inside it; `run` then holds this run.
const RunMemo::Run& run_from(std::u32string_view source, RunMemo::Run& run, bool (*in_run)(char32_t));

// The next token; always present for non-empty input (a lone unknown character is Opaque).
std::optional<LexedToken> lex_english_token(std::u32string_view source);
// The same within a loop over one text: every call's source ends where the text ends.
std::optional<LexedToken> lex_english_token(std::u32string_view source, RunMemo& memo);
// 0x followed by hexadecimal digits.
std::optional<LexedToken> lex_hex_number(std::u32string_view source);
// The longest decimal floating-point literal that does not end with a period.
std::optional<LexedToken> lex_number(std::u32string_view source);
// Letters, digits and apostrophes, without trailing apostrophes.
std::optional<LexedToken> lex_word(std::u32string_view source);

}  // namespace lexoran_core::lexing
