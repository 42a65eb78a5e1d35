// Test support: short readable descriptions of tokens, so that token lists compare as tables.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "text/document.h"
#include "text/parsers.h"
#include "text/utf8_text.h"

namespace lexoran_core::testing {

// The enum value is used directly as an index, so the names must follow the order of
// Punctuation::Kind with one for each enumerator. A kind inserted in the middle needs its name at
// the same place, or the later names shift by one.
inline const char* punctuation_name(Punctuation::Kind k) {
    static const char* const kNames[] = {
        "Degree",     "Ellipsis",    "EnDash",     "EmDash",      "Ampersand",  "Period",     "Exclamation",
        "QuestionMark", "Colon",     "Semicolon",  "Quote",       "Comma",      "Hyphen",     "OpenSquare",
        "CloseSquare", "OpenRound",  "CloseRound", "OpenCurly",   "CloseCurly", "Hash",       "Apostrophe",
        "Percent",    "Slash",       "Backslash",  "LessThan",    "GreaterThan", "Equals",    "Asterisk",
        "Tilde",      "At",          "Caret",      "Plus",        "Currency",   "VerticalBar", "Underscore",
        "AcuteAccent", "OpenSingle", "SinglePrime", "DoublePrime", "GraveAccent",
    };
    return kNames[static_cast<std::size_t>(k)];
}

// "Word", "Period", "Space 2", "Newline 1", "Number 3.14", "Quote->5" and so on.
inline std::string describe(const TokenKind& kind) {
    if (kind.is_word()) return "Word";
    if (const auto* p = kind.as_punctuation()) {
        std::string out = punctuation_name(p->kind());
        // The partner is added only when the token has one, so an unpaired quote reads "Quote" and
        // a paired one "Quote->5".
        if (p->partner()) out += fmt::format("->{}", *p->partner());
        return out;
    }
    if (const auto* n = kind.as_number()) return "Number " + n->to_string();
    if (const auto* s = kind.get_if<TokenKind::Space>()) return fmt::format("Space {}", s->width);
    if (const auto* n = kind.get_if<TokenKind::Newline>()) return fmt::format("Newline {}", n->count);
    // Indexed by the position of the kind in its variant. The blanks keep the places of the kinds
    // that have already returned above; "Decade" stands at 2 for that reason.
    static const char* const kOthers[] = {"", "", "Decade", "", "", "", "EmailAddress", "Url", "Hostname",
                                          "Opaque", "ParagraphBreak", "Bracketed", "HeadingStart"};
    return kOthers[kind.index()];
}

using Described = std::vector<std::pair<std::string, std::string>>;

// The spans are positions in `source`, so it must be the text these tokens were read from.
inline Described describe(const std::vector<Token>& tokens, std::u32string_view source) {
    Described out;
    for (const auto& t : tokens) out.emplace_back(describe(t.kind), t.span.get_content_string(source));
    return out;
}

// The lexer's tokens, before any clean-up pass.
inline Described lexed(const std::string& text) {
    // Decoded first because spans count code points, not UTF-8 bytes; the same buffer serves the
    // parser and the description.
    auto chars = decode_utf8_lossy(text);
    return describe(PlainEnglish().parse(chars), chars);
}

// The tokens of a document after the clean-up passes.
inline Described tokenized(const std::string& text) {
    // Uses the same lexer as lexed(), so a difference between the two results comes from the
    // clean-up passes.
    auto doc = Document::new_basic_tokenize(text, PlainEnglish());
    return describe(doc.tokens(), doc.source());
}

}  // namespace lexoran_core::testing
