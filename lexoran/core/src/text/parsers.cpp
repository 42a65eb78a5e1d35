// The plain-English parser: the lexer called in a loop over the whole text.
#include "text/parsers.h"

#include "text/lexing/lexing.h"

namespace lexoran_core {

std::vector<Token> PlainEnglish::parse(std::u32string_view source) const {
    std::vector<Token> tokens;
    tokens.reserve(source.size() / 2 + 1);
    std::size_t pos = 0;
    lexing::RunMemo memo;
    while (pos < source.size()) {
        auto lexed = lexing::lex_english_token(source.substr(pos), memo);
        // The lexer consumes at least one character of non-empty input.
        std::size_t length = lexed ? lexed->length : 1;
        tokens.emplace_back(lexed ? std::move(lexed->kind) : TokenKind::Opaque{}, Span(pos, pos + length));
        pos += length;
    }
    return tokens;
}

}  // namespace lexoran_core
