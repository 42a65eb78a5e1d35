// The sequence run and the general builders.
#include "text/expr/sequence_expr.h"

#include <algorithm>

#include "text/patterns/small_patterns.h"
#include "text/patterns/word.h"
#include "text/patterns/word_set.h"

namespace lexoran_core::expr {

std::optional<Span> SequenceExpr::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    Span window(cursor, cursor);
    std::size_t position = cursor;
    for (const auto& step : steps_) {
        auto found = step->run(position, tokens, source);
        if (!found) return std::nullopt;
        // An empty match stays out of the window and leaves the position where it is.
        if (found->is_empty()) continue;
        window = Span(std::min(window.start, found->start), std::max(window.end, found->end));
        // A match ending beyond the position moves it forward; one that reaches no further but
        // starts earlier moves it back. From position 5, a match over 5 to 7 leads to 7, and a
        // match over 3 to 5 leads to 3.
        if (found->end > position) {
            position = found->end;
        } else if (found->start < position) {
            position = found->start;
        }
    }
    return window;
}

std::optional<FirstWords> SequenceExpr::key_words() const {
    std::optional<FirstWords> out;
    for (const auto& step : steps_) out = both_key_words(std::move(out), step->key_words());
    return out;
}

KeyTests SequenceExpr::key_tests() const {
    KeyTests out;
    for (const auto& step : steps_) add_key_tests(out, step->key_tests());
    return out;
}

SequenceExpr SequenceExpr::then_seq(SequenceExpr other) && {
    // The steps stay flat: a sequence of three raises step_count by three, where then would add
    // one nested step.
    for (auto& step : other.steps_) steps_.push_back(std::move(step));
    return std::move(*this);
}

SequenceExpr SequenceExpr::then_zero_or_more_spaced_shared(SharedExprPtr inner) && {
    // Whitespace and occurrence succeed or fail as a pair, so over word, space, word, space the
    // repetition ends after the second word. The first occurrence is required, or the whole step
    // fails.
    auto spaced = SequenceExpr().then(patterns::WhitespacePattern()).then(SharedExpr(inner));
    auto step = SequenceExpr().then(SharedExpr(inner)).then(Repeating(boxed(std::move(spaced)), 0));
    return std::move(*this).then(std::move(step));
}

SequenceExpr SequenceExpr::then_word_set(std::span<const std::string_view> words) && {
    return std::move(*this).then(patterns::WordSet(words));
}

SequenceExpr SequenceExpr::then_word_seq(std::span<const std::string_view> words) && {
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The separator goes before each word but the first, so three words add five steps.
        if (i > 0) steps_.push_back(boxed(patterns::WhitespacePattern()));
        steps_.push_back(boxed(patterns::Word(words[i], patterns::WordCase::CaseInsensitive)));
    }
    return std::move(*this);
}

SequenceExpr SequenceExpr::then_whitespace() && { return std::move(*this).then(patterns::WhitespacePattern()); }

SequenceExpr SequenceExpr::then_optional_whitespace() && {
    return std::move(*this).then_optional(patterns::WhitespacePattern());
}

}  // namespace lexoran_core::expr
