// Parsers turn characters into tokens; the plain-English parser runs the lexer from start to end.
#pragma once

#include <string_view>
#include <vector>

#include "text/token.h"

namespace lexoran_core {

class Parser {
public:
    virtual ~Parser() = default;
    virtual std::vector<Token> parse(std::u32string_view source) const = 0;
};

// Lexes English text token by token; never fails, every character ends up in a token.
class PlainEnglish final : public Parser {
public:
    std::vector<Token> parse(std::u32string_view source) const override;
};

}  // namespace lexoran_core
