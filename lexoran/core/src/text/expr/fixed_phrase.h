// A phrase written out as text, matched token by token: its words case-insensitively, each of
// its spaces as any whitespace run, its punctuation as the same punctuation, and any number as
// any number.
#pragma once

#include <string_view>

#include "text/document.h"
#include "text/expr/sequence_expr.h"

namespace lexoran_core::expr {

class FixedPhrase final : public Expr {
public:
    // Tokenises the text as plain English, without a dictionary.
    static FixedPhrase from_phrase_text(std::string_view text);
    // A phrase token of any other kind than word, punctuation, number, space or paragraph break
    // is a defect in the program's tables and stops the program.
    static FixedPhrase from_document(const Document& document);

    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        return steps_.run(cursor, tokens, source);
    }
    std::optional<FirstWords> first_words() const override { return steps_.first_words(); }

private:
    explicit FixedPhrase(SequenceExpr steps) : steps_(std::move(steps)) {}

    SequenceExpr steps_;
};

}  // namespace lexoran_core::expr
