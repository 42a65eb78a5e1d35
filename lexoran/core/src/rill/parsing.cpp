// The rule-language parsers. Statements are found line by line; the first error ends the parse.
#include "rill/parsing.h"

#include "rill/optimize.h"
#include "rill/parse_cache.h"
#include "text/utf8_text.h"

namespace lexoran_core::rill::parsing {

namespace {

using error::Error;
using error::Result;

// Turns a rule text into an Ast: the text is decoded, lexed into tokens, split into statements,
// and its expressions are parsed by recursive descent and then simplified. parse_single_expr and
// parse_quoted_string take a slice of tokens and report how many they used, by which the caller
// advances; the statement parser works with indices into all tokens. Spans stay positions in the
// whole source, whatever the slice. An error raised where no token is at hand has no position
// until an outer parser adds one with placed_at. parse_str goes through the shared cache, while
// parse_uncached and parse_expr_str do the work directly.
std::string text_of(const Token& token, std::u32string_view source) { return token.span.get_content_string(source); }

bool is_punctuation(const Token& token, Punctuation::Kind kind) { return token.kind.is_punctuation_kind(kind); }

// Kind and currency are both checked, because other currency signs share the kind and are matched
// as plain punctuation.
bool is_dollar(const Token& token) {
    const auto* p = token.kind.as_punctuation();
    return p && p->kind() == Punctuation::Currency && p->currency_value() == Currency::Dollar;
}

Error unexpected(const Token& token, std::u32string_view source) {
    return Error(Error::Kind::UnexpectedToken, text_of(token, source), token.span.start);
}

// The result can be the token count, so callers compare it with the size before indexing.
std::size_t skip_spaces(Tokens tokens, std::size_t i) {
    while (i < tokens.size() && tokens[i].kind.is_space()) ++i;
    return i;
}

Punctuation::Kind opening(Brace brace) {
    switch (brace) {
        case Brace::Round: return Punctuation::OpenRound;
        case Brace::Square: return Punctuation::OpenSquare;
        case Brace::Angle: return Punctuation::LessThan;
    }
    return Punctuation::OpenRound;
}

Punctuation::Kind closing(Brace brace) {
    switch (brace) {
        case Brace::Round: return Punctuation::CloseRound;
        case Brace::Square: return Punctuation::CloseSquare;
        case Brace::Angle: return Punctuation::GreaterThan;
    }
    return Punctuation::CloseRound;
}

// The tokens between the bracket at tokens[0] and its match, and the count used through the
// closing bracket.
Result<Found<Tokens>> bracketed(Tokens tokens, Brace brace) {
    auto close = locate_matching_brace(tokens, brace);
    if (!close) return Error(Error::Kind::UnmatchedBrace, {}, tokens.front().span.start);
    // For `(a)` the match is at 2: one token lies inside and three are used. For `()` it is at 1,
    // which gives an empty slice and two used.
    return Found<Tokens>{tokens.subspan(1, *close - 1), *close + 1};
}

std::optional<UPOS> tag_named(std::u32string_view chars) {
    // The longest UPOS names, such as PROPN, have five characters, so a longer word cannot be a
    // tag.
    if (chars.size() > 5) return std::nullopt;
    std::string ascii;
    for (char32_t c : chars) {
        // The cast below would cut a wider character to its low byte and could spell a tag by
        // accident: U+0141 would become "A".
        if (c >= 0x80) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    return lexoran_pos_utils::upos_from_name(ascii);
}

// ---- Statements. `line_end` is the index of the newline token that ends the statement's line,
// or the token count; an early end of the line is reported at the newline, an early end of the
// text as the end of input.

struct StatementParser {
    // The tokens of the whole text; indices taken by the methods count from its start.
    Tokens tokens;
    // The characters that the token spans refer to. Its size serves as the position of errors at
    // the end of the text.
    std::u32string_view source;

    Error ran_out(std::size_t i, std::size_t line_end) const {
        if (i < line_end) return unexpected(tokens[i], source);
        if (line_end < tokens.size()) return unexpected(tokens[line_end], source);
        return Error(Error::Kind::EndOfInput, {}, source.size());
    }

    // The token at i must be a space token on the line.
    std::optional<Error> expect_space(std::size_t i, std::size_t line_end) const {
        if (i >= line_end) return ran_out(i, line_end);
        if (!tokens[i].kind.is_space()) return unexpected(tokens[i], source);
        return std::nullopt;
    }

    // The name is the text of exactly one token, of whatever kind.
    Result<std::string> name_at(std::size_t i, std::size_t line_end) const {
        if (i >= line_end) return ran_out(i, line_end);
        return text_of(tokens[i], source);
    }

    // A quoted text starting at i and searched to the end of the text; it must be the last thing
    // on its line. Gives the text and the index just after its closing quote.
    Result<Found<std::string>> final_quoted(std::size_t i) const {
        // A subspan starting beyond the token count is undefined, hence the clamp; at the count
        // itself the slice is empty and the parse ends with EndOfInput.
        auto found = parse_quoted_string(tokens.subspan(std::min(i, tokens.size())), source);
        if (!found) return std::move(found).error().placed_at(source.size());
        // `used` counts from i, so adding i turns it into an index among all tokens.
        std::size_t end = i + found->used;
        if (end < tokens.size() && !tokens[end].kind.is_newline()) return unexpected(tokens[end], source);
        return Found<std::string>{std::move(found->value), end};
    }

    Result<AstStmtNode> declare_expr(std::size_t start, std::size_t line_end) const {
        // The layout is fixed: keyword at start, a space at +1, the name at +2, the separator at
        // +3 and the body from +4.
        if (auto e = expect_space(start + 1, line_end)) return *e;
        auto name = name_at(start + 2, line_end);
        if (!name) return std::move(name).error();
        // The token after the name is the separating space; it is not examined.
        std::size_t body = start + 4;
        // This must come before the subspan: it ensures that body is at most line_end, so the
        // unsigned length cannot wrap around. When the two are equal, the expression is an empty
        // sequence.
        if (start + 3 >= line_end) return ran_out(start + 3, line_end);
        auto items = parse_seq(tokens.subspan(body, line_end - body), source);
        if (!items) return std::move(items).error().placed_at(tokens[line_end - 1].span.end);
        // The line becomes a Seq even when it has a single element; the optimiser removes that
        // wrapper later.
        AstExprNode seq{AstExprNode::Seq{std::move(items).value()}};
        return AstStmtNode{AstStmtNode::DeclareExpr{std::move(name).value(), std::move(seq)}, tokens[start].span.start};
    }

    Result<AstStmtNode> declare_variable(std::size_t start, std::size_t line_end) const {
        if (auto e = expect_space(start + 1, line_end)) return *e;
        auto name = name_at(start + 2, line_end);
        if (!name) return std::move(name).error();
        if (auto e = expect_space(start + 3, line_end)) return *e;
        std::size_t value_start = start + 4;
        if (value_start >= line_end) return ran_out(value_start, line_end);
        // The slice stops at the line's end, so a quoted value or a list has to close on the line
        // where it begins.
        Tokens value = tokens.subspan(value_start, line_end - value_start);
        std::size_t offset = tokens[start].span.start;

        // A failure here is not final: its error is dropped and the value is tried as a list next.
        if (auto quoted = parse_quoted_string(value, source)) {
            for (std::size_t i = quoted->used; i < value.size(); ++i) {
                if (!value[i].kind.is_space()) return unexpected(value[i], source);
            }
            return AstStmtNode::create_declare_variable(std::move(name).value(), AstVariable{std::move(quoted->value)},
                                                        offset);
        }
        if (is_punctuation(value.front(), Punctuation::OpenSquare)) {
            auto inside = bracketed(value, Brace::Square);
            if (!inside) return std::move(inside).error();
            ItemParser<std::string> item = parse_quoted_string;
            auto texts = parse_collection(inside->value, source, item);
            // An error without a position is placed at the opening bracket. In `["a]` the bracket
            // closes but the quote inside does not, so the EndOfInput error points at the "[".
            if (!texts) return std::move(texts).error().placed_at(value.front().span.start);
            std::vector<AstVariable> list;
            for (auto& text : *texts) list.push_back(AstVariable{std::move(text)});
            return AstStmtNode::create_declare_variable(std::move(name).value(), AstVariable{std::move(list)}, offset);
        }
        return unexpected(value.front(), source);
    }

    // Gives the statement and the index where the search for the next statement goes on.
    Result<Found<AstStmtNode>> statement(std::size_t start) const {
        // Stays at the token count when the last line has no newline.
        std::size_t line_end = start;
        while (line_end < tokens.size() && !tokens[line_end].kind.is_newline()) ++line_end;
        const Token& first = tokens[start];
        std::size_t offset = first.span.start;

        if (first.kind.is_word()) {
            auto keyword = first.get_ch(source);
            if (keyword == U"expr" || keyword == U"let") {
                auto stmt = keyword == U"expr" ? declare_expr(start, line_end) : declare_variable(start, line_end);
                if (!stmt) return std::move(stmt).error();
                return Found<AstStmtNode>{std::move(stmt).value(), line_end};
            }
            // The search runs over all remaining tokens, not just this line, so both texts may
            // contain line breaks. That is why the statement ends at the index after the second
            // closing quote instead of at line_end.
            if (keyword == U"test") {
                // The first text, then one space token, then the second text, which ends the line.
                auto first_text = parse_quoted_string(tokens.subspan(start + 1), source);
                if (!first_text) return std::move(first_text).error().placed_at(source.size());
                // Adds the keyword token to the tokens used by the first text, its leading spaces
                // and both quotes included.
                std::size_t after = start + 1 + first_text->used;
                if (after >= tokens.size()) return Error(Error::Kind::EndOfInput, {}, source.size());
                if (!tokens[after].kind.is_space()) return unexpected(tokens[after], source);
                auto corrected = final_quoted(after + 1);
                if (!corrected) return std::move(corrected).error();
                return Found<AstStmtNode>{
                    AstStmtNode::create_test(std::move(first_text->value), std::move(corrected->value), offset),
                    corrected->used};
            }
            if (keyword == U"allows") {
                auto text = final_quoted(start + 1);
                if (!text) return std::move(text).error();
                return Found<AstStmtNode>{AstStmtNode{AstStmtNode::Allows{std::move(text->value)}, offset}, text->used};
            }
            return unexpected(first, source);
        }
        if (is_punctuation(first, Punctuation::Hash)) {
            // A comment on the last line may have no newline token after it, so the end of the
            // source bounds it instead. Cutting the text from the source keeps its spacing as
            // written.
            std::size_t end = line_end < tokens.size() ? tokens[line_end].span.start : source.size();
            auto text = Span(offset, end).get_content_string(source);
            return Found<AstStmtNode>{AstStmtNode{AstStmtNode::Comment{std::move(text)}, offset}, line_end};
        }
        return Error(Error::Kind::UnsupportedToken, text_of(first, source), offset);
    }
};

}  // namespace

std::optional<lexing::LexedToken> lex_rill_token(std::u32string_view source) {
    // "[" is split off before the English lexer sees it, so it opens a list whatever characters
    // follow.
    if (!source.empty() && source.front() == U'[') return lexing::LexedToken{1, Punctuation(Punctuation::OpenSquare)};
    return lexing::lex_english_token(source);
}

// Lays the tokens end to end: each span starts where the previous one stopped, so together they
// cover the source without gaps. The loop relies on the lexer giving a token of at least one
// character for any non-empty rest.
std::vector<Token> lex(std::u32string_view source) {
    std::vector<Token> tokens;
    std::size_t position = 0;
    while (position < source.size()) {
        auto lexed = lex_rill_token(source.substr(position));
        tokens.push_back(Token{std::move(lexed->kind), Span(position, position + lexed->length)});
        position += lexed->length;
    }
    return tokens;
}

Result<Found<std::string>> parse_quoted_string(Tokens tokens, std::u32string_view source) {
    std::size_t i = skip_spaces(tokens, 0);
    // No token is left to take a position from, so the error goes out unplaced and the caller
    // supplies one.
    if (i >= tokens.size()) return Error(Error::Kind::EndOfInput);
    const Token& open = tokens[i];
    if (!open.kind.is_quote()) return unexpected(open, source);
    for (std::size_t k = i + 1; k < tokens.size(); ++k) {
        if (!tokens[k].kind.is_quote()) continue;
        // A quote closes the text only after an even number of backslashes: `\"` has one and is
        // skipped, while `\\"` has two, an escaped backslash, and ends the text.
        std::size_t backslashes = 0;
        for (std::size_t c = tokens[k].span.start; c > 0 && source[c - 1] == U'\\'; --c) ++backslashes;
        if (backslashes % 2 == 1) continue;
        // The text is copied as written, so escaping backslashes remain in it.
        auto text = Span(open.span.end, tokens[k].span.start).get_content_string(source);
        return Found<std::string>{std::move(text), k + 1};
    }
    return Error(Error::Kind::EndOfInput);
}

// Expects the opening bracket at tokens[0] and starts after it. Only brackets of the same shape
// change the depth: in `(a(b)c)` it rises to 1 at index 2, falls to 0 at index 4, and index 6 is
// the match.
std::optional<std::size_t> locate_matching_brace(Tokens tokens, Brace brace) {
    std::size_t depth = 0;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (is_punctuation(tokens[i], opening(brace))) {
            ++depth;
        } else if (is_punctuation(tokens[i], closing(brace))) {
            if (depth == 0) return i;
            --depth;
        }
    }
    return std::nullopt;
}

template <class T>
Result<std::vector<T>> parse_collection(Tokens tokens, std::u32string_view source, const ItemParser<T>& parse_item) {
    std::vector<T> items;
    std::size_t i = 0;
    while (true) {
        i = skip_spaces(tokens, i);
        // Leaving here accepts an empty list and a comma after the last item: `"a",` gives one
        // item.
        if (i >= tokens.size()) break;
        auto item = parse_item(tokens.subspan(i), source);
        if (!item) return std::move(item).error();
        items.push_back(std::move(item->value));
        // `used` is relative to the slice that began at i, so it is added to i rather than
        // assigned.
        i = skip_spaces(tokens, i + item->used);
        if (i >= tokens.size()) break;
        if (!tokens[i].kind.is_comma()) return Error(Error::Kind::ExpectedComma, {}, tokens[i].span.start);
        ++i;
    }
    return items;
}

// The template's body is in this source file, so code elsewhere can link only against the item
// types instantiated here.
template Result<std::vector<std::string>> parse_collection(Tokens, std::u32string_view,
                                                           const ItemParser<std::string>&);
template Result<std::vector<AstExprNode>> parse_collection(Tokens, std::u32string_view,
                                                           const ItemParser<AstExprNode>&);

Result<FoundNode> parse_single_expr(Tokens tokens, std::u32string_view source) {
    if (tokens.empty()) return Error(Error::Kind::EndOfInput);
    const Token& first = tokens.front();
    auto node = [](auto value, std::size_t used) { return Found<AstExprNode>{AstExprNode{std::move(value)}, used}; };

    if (first.kind.is_word()) {
        auto chars = first.get_ch(source);
        // Tag names are tested first, so a word that names a tag never becomes a literal; the same
        // holds for PROG below.
        if (auto tag = tag_named(chars)) return node(AstExprNode::Tags{{*tag}}, 1);
        if (chars == U"PROG") return node(AstExprNode::Progressive{}, 1);
        return node(AstExprNode::Literal{std::u32string(chars)}, 1);
    }
    if (first.kind.is_space()) return node(AstExprNode::Whitespace{}, 1);
    const auto* punctuation = first.kind.as_punctuation();
    if (!punctuation) return Error(Error::Kind::UnsupportedToken, text_of(first, source), first.span.start);

    auto list = [&](Brace brace, auto make) -> Result<Found<AstExprNode>> {
        auto inside = bracketed(tokens, brace);
        if (!inside) return std::move(inside).error();
        // Each item is a single element, so a phrase needs round brackets: `[a, (b c)]` has two
        // items, while `[a b]` fails with ExpectedComma at "b".
        ItemParser<AstExprNode> item = parse_single_expr;
        auto items = parse_collection(inside->value, source, item);
        if (!items) return std::move(items).error().placed_at(first.span.start);
        return node(make(std::move(items).value()), inside->used);
    };

    switch (punctuation->kind()) {
        case Punctuation::Exclamation: {
            // Negates just the next element: in `!a b` only "a" is negated, and two tokens are
            // used. In `! a` that element is the space.
            auto inner = parse_single_expr(tokens.subspan(1), source);
            if (!inner) return std::move(inner).error().placed_at(first.span.end);
            auto boxed = std::make_unique<AstExprNode>(std::move(inner->value));
            return node(AstExprNode::Not{std::move(boxed)}, inner->used + 1);
        }
        case Punctuation::OpenRound: {
            auto inside = bracketed(tokens, Brace::Round);
            if (!inside) return std::move(inside).error();
            auto items = parse_seq(inside->value, source);
            if (!items) return std::move(items).error();
            return node(AstExprNode::Seq{std::move(items).value()}, inside->used);
        }
        case Punctuation::OpenSquare:
            return list(Brace::Square,
                        [](std::vector<AstExprNode> items) { return AstExprNode::Alternatives{std::move(items)}; });
        case Punctuation::LessThan:
            return list(Brace::Angle,
                        [](std::vector<AstExprNode> items) { return AstExprNode::FilterList{std::move(items)}; });
        case Punctuation::Asterisk: return node(AstExprNode::Anything{}, 1);
        case Punctuation::At:
            if (tokens.size() < 2) return Error(Error::Kind::EndOfInput, {}, first.span.end);
            // The name is not looked up while parsing; to_expr resolves it, and the stored offset
            // lets that later error point back here.
            return node(AstExprNode::Reference{text_of(tokens[1], source), first.span.start}, 2);
        default:
            if (is_dollar(first)) {
                if (tokens.size() < 2) return Error(Error::Kind::EndOfInput, {}, first.span.end);
                // Only the token right after the sign belongs to it, hence two tokens used.
                return node(AstExprNode::Derived{std::u32string(tokens[1].get_ch(source))}, 2);
            }
            return node(AstExprNode::Punct{*punctuation}, 1);
    }
}

// Spaces are kept as Whitespace elements here, unlike in parse_collection, which skips them: `a b`
// gives three items. Each element uses at least one token, so the loop ends.
Result<std::vector<AstExprNode>> parse_seq(Tokens tokens, std::u32string_view source) {
    std::vector<AstExprNode> items;
    std::size_t i = 0;
    while (i < tokens.size()) {
        auto element = parse_single_expr(tokens.subspan(i), source);
        if (!element) return std::move(element).error();
        items.push_back(std::move(element->value));
        i += element->used;
    }
    return items;
}

Result<AstExprNode> parse_expr_str(std::string_view text, bool optimise) {
    auto chars = decode_utf8_lossy(text);
    auto tokens = lex(chars);
    auto items = parse_seq(tokens, chars);
    if (!items) return std::move(items).error().placed_at(chars.size());
    AstExprNode root{AstExprNode::Seq{std::move(items).value()}};
    if (optimise) {
        // One pass may hoist only one level, so it repeats until nothing is reported. For `((a))`
        // the root sequence holds two nested ones: three passes peel them down to the literal, and
        // the fourth reports no change.
        while (optimize_expr(root)) {
        }
    }
    return root;
}

Result<Ast> parse_uncached(std::string_view text) {
    auto chars = decode_utf8_lossy(text);
    auto tokens = lex(chars);
    // The parser only views the local tokens and characters; the statements copy the texts they
    // keep, so the Ast can outlive both.
    StatementParser parser{tokens, chars};
    Ast ast;
    std::size_t i = 0;
    while (true) {
        while (i < tokens.size() && tokens[i].kind.is_whitespace()) ++i;
        if (i >= tokens.size()) break;
        auto stmt = parser.statement(i);
        if (!stmt) return std::move(stmt).error();
        ast.stmts.push_back(std::move(stmt->value));
        // `used` is the index of the newline that ends the statement, or the token count, so one
        // more steps past it.
        i = stmt->used + 1;
    }
    bool changed = true;
    // A change in one expression causes another pass over all of them; an expression that is
    // already simple comes through unaltered.
    while (changed) {
        changed = false;
        for (auto& stmt : ast.stmts) {
            if (auto* declared = std::get_if<AstStmtNode::DeclareExpr>(&stmt.value)) {
                changed = optimize_expr(declared->expr) || changed;
            }
        }
    }
    return ast;
}

// The cache calls parse_uncached on a miss, so that function must not come back through here, or a
// miss would recurse without end.
Result<std::shared_ptr<const Ast>> parse_str(std::string_view text) { return PARSE_CACHE().parse(text); }

}  // namespace lexoran_core::rill::parsing
