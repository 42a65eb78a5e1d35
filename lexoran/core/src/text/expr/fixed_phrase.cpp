// Building fixed phrases, and the sequence builders that take a phrase text.
#include "text/expr/fixed_phrase.h"

#include <cstdio>
#include <cstdlib>

#include "text/parsers.h"
#include "text/patterns/small_patterns.h"
#include "text/patterns/word.h"

namespace lexoran_core::expr {

namespace {

[[noreturn]] void fail_phrase_format() {
    std::fputs("Fell out of expected document formats.\n", stderr);
    std::abort();
}

}  // namespace

FixedPhrase FixedPhrase::from_phrase_text(std::string_view text) {
    PlainEnglish parser;
    return from_document(Document::new_basic_tokenize(text, parser));
}

// Turns each phrase token into one step, in order, so a phrase of word, space, word becomes three
// steps that must match one after another. The local steps is the sequence being built and hides
// the namespace's work counter of that name.
FixedPhrase FixedPhrase::from_document(const Document& document) {
    SequenceExpr steps;
    std::u32string_view source = document.source();
    for (const Token& token : document.tokens()) {
        const TokenKind& kind = token.kind;
        if (kind.is_word()) {
            steps = std::move(steps).then(patterns::Word(token.get_ch(source), patterns::WordCase::CaseInsensitive));
        } else if (const auto* punctuation = kind.as_punctuation()) {
            // The expected punctuation is captured by value because the phrase outlives its
            // document, which from_phrase_text passes as a temporary. The pointer p is null for a
            // token that is not punctuation, so such a token fails the test.
            steps = std::move(steps).then([expected = *punctuation](const Token& t, std::u32string_view) {
                const auto* p = t.kind.as_punctuation();
                return p && *p == expected;
            });
        } else if (kind.is_number()) {
            steps = std::move(steps).then_number();
        } else if (kind.is_space() || kind.is_paragraph_break()) {
            steps = std::move(steps).then_whitespace();
        } else {
            // Aborts rather than skipping the token, which would leave a phrase that matches
            // different text from the one written.
            fail_phrase_format();
        }
    }
    return FixedPhrase(std::move(steps));
}

SequenceExpr SequenceExpr::fixed_phrase(std::string_view text) {
    return SequenceExpr().then(FixedPhrase::from_phrase_text(text));
}

SequenceExpr SequenceExpr::then_fixed_phrase(std::string_view text) && {
    return std::move(*this).then(FixedPhrase::from_phrase_text(text));
}

}  // namespace lexoran_core::expr
