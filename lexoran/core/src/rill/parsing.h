// Reading rule texts: the rule-language lexer, the parsers of statements, quoted texts, lists
// and expression elements, and `parse_str`, which parses a whole text through the shared cache.
// Every parser works on a list of tokens over the rule text's characters; token spans, and so
// error offsets, count characters of the whole text.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rill/ast.h"
#include "rill/error.h"
#include "text/lexing/lexing.h"
#include "text/token_string_ext.h"

namespace lexoran_core::rill::parsing {

// The English token lexer, except that "[" is always an opening bracket, never the start of a
// bracketed run such as [a-z].
std::optional<lexing::LexedToken> lex_rill_token(std::u32string_view source);
// The tokens of the whole text.
std::vector<Token> lex(std::u32string_view source);

// A parsed piece and the number of tokens it used, counted from the start of the tokens given.
template <class T>
struct Found {
    T value;
    std::size_t used = 0;
};
// One parsed expression element.
using FoundNode = Found<AstExprNode>;

// A quoted text, after any leading space tokens; the text between the quotes exactly as
// written (escapes kept). A quote preceded by an odd number of backslashes does not close.
error::Result<Found<std::string>> parse_quoted_string(Tokens tokens, std::u32string_view source);

enum class Brace { Round, Square, Angle };
// The index of the bracket that closes the one at tokens[0]; only brackets of the same kind
// are counted.
std::optional<std::size_t> locate_matching_brace(Tokens tokens, Brace brace);

// Items separated by commas; an empty list and a trailing comma are allowed.
template <class T>
using ItemParser = std::function<error::Result<Found<T>>(Tokens, std::u32string_view)>;
template <class T>
error::Result<std::vector<T>> parse_collection(Tokens tokens, std::u32string_view source,
                                               const ItemParser<T>& parse_item);

// One expression element.
error::Result<FoundNode> parse_single_expr(Tokens tokens, std::u32string_view source);
// Elements one after another until the tokens run out.
error::Result<std::vector<AstExprNode>> parse_seq(Tokens tokens, std::u32string_view source);

// A text of expression elements as one sequence node, optimised when asked.
error::Result<AstExprNode> parse_expr_str(std::string_view text, bool optimise);

// A whole rule text, with every declared expression optimised, without the cache.
error::Result<Ast> parse_uncached(std::string_view text);
// A whole rule text through the shared parse cache.
error::Result<std::shared_ptr<const Ast>> parse_str(std::string_view text);

}  // namespace lexoran_core::rill::parsing
