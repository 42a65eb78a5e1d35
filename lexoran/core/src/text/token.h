// A token: its kind and the span of source characters it covers. A token owns no characters.
#pragma once

#include <string>
#include <string_view>

#include "text/span.h"
#include "text/token_kind.h"

namespace lexoran_core {

// A token kind with its own copy of the token's characters, detached from any document.
struct OwnedToken {
    TokenKind kind;
    std::u32string chars;
    bool operator==(const OwnedToken&) const = default;
};

struct Token {
    TokenKind kind;
    Span span;

    std::u32string_view get_ch(std::u32string_view source) const { return span.get_content(source); }
    OwnedToken to_fat(std::u32string_view source) const { return {kind, std::u32string(get_ch(source))}; }
    bool operator==(const Token&) const = default;
};

}  // namespace lexoran_core
