// One-token patterns over fixed word lists: the forms of "be", the indefinite articles, and the
// adjectives that take a prepositional complement ("prone to", "used to").
#pragma once

#include "text/patterns/word_set.h"

namespace lexoran_core::patterns {

// A single-token pattern whose test is one fixed word set.
class FixedWordSetPattern : public SingleTokenPattern {
public:
    bool matches_token(const Token& token, std::u32string_view source) const final {
        return set_.matches_token(token, source);
    }
    std::optional<expr::FirstWords> first_words() const final { return set_.first_words(); }

protected:
    explicit FixedWordSetPattern(WordSet set) : set_(std::move(set)) {}

private:
    WordSet set_;
};

// "be", "am", "is", "are", "was", "were", "been", "being".
class InflectionOfBe final : public FixedWordSetPattern {
public:
    InflectionOfBe();
};

// "a", "an".
class IndefiniteArticle final : public FixedWordSetPattern {
public:
    IndefiniteArticle();
};

// The 22 words of the adjectives before a preposition, from "accustomed" to "used".
class PrepositionalPrecederPattern final : public FixedWordSetPattern {
public:
    PrepositionalPrecederPattern();
};

// The shared instance, built on first use.
const PrepositionalPrecederPattern& prepositional_preceder();

}  // namespace lexoran_core::patterns
