// The expression interface every rule pattern implements, and the drivers that collect all
// non-overlapping matches of an expression over a token list or a whole document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/expr/unit_memo.h"
#include "text/span.h"
#include "text/token_string_ext.h"

namespace lexoran_core {
class Document;
}

namespace lexoran_core::expr {

class Expr;

// Tests of one token each, written as expressions that match the token at the cursor exactly when
// it passes, on its kind and characters alone. A clause holds in a unit when one of its tests
// passes at one of the unit's tokens.
using KeyClause = std::vector<const Expr*>;
// Clauses of which every one holds in each unit where an expression matches.
using KeyTests = std::vector<KeyClause>;

// Word texts folded as word sets compare them (typographic marks read as plain ones, then ASCII
// capitals lowered), sorted and without repeats.
using FirstWords = std::vector<std::u32string>;

// The work this thread's expressions have done, for the tests and benchmarks that hold it to a
// budget per token: one step for each cursor a driver tries and for each token an expression
// passes over on its own (a repetition, a whitespace run, an anchor's search, a narrowing, a
// noun-phrase walk).
inline thread_local std::uint64_t steps = 0;

class Expr {
public:
    virtual ~Expr() = default;
    // The match starting at `cursor` (0 to the token count), as a span of token indices relative
    // to `tokens`, or none. `source` holds the characters of the whole text.
    virtual std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const = 0;
    // The words a match can start with: `run` matches only at a cursor whose token is a word
    // with one of these folded texts, so a rule need not be tried anywhere else. None: it may
    // match at any token (the safe answer of every expression that does not know better).
    virtual std::optional<FirstWords> first_words() const { return std::nullopt; }
    // Words of which every match holds at least one, anywhere in it: a unit (chunk or sentence)
    // without any of them cannot hold a match. Words a match starts with are such words.
    virtual std::optional<FirstWords> key_words() const { return first_words(); }
    // Clauses every match satisfies (see KeyTests), borrowed from the expression: a unit where one
    // of them does not hold cannot hold a match. None: nothing known.
    virtual KeyTests key_tests() const { return {}; }
};

// Adds a part's clauses to those of the parts before it (every part matches within the unit),
// up to a few in all.
void add_key_tests(KeyTests& out, const KeyTests& part);
// One clause that each alternative's match satisfies: the tests of every alternative's first
// clause; none when an alternative knows nothing.
template <class Parts, class Get>
KeyTests either_key_tests(const Parts& parts, Get get) {
    KeyClause clause;
    for (const auto& part : parts) {
        KeyTests tests = get(part)->key_tests();
        if (tests.empty()) return {};
        clause.insert(clause.end(), tests.front().begin(), tests.front().end());
    }
    if (clause.empty()) return {};
    return {std::move(clause)};
}
// Whether every clause holds in the tokens.
bool key_tests_hold(const KeyTests& tests, Tokens tokens, std::u32string_view source);

// The text folded as in FirstWords.
std::u32string fold_word(std::u32string_view chars);
void fold_word_into(std::u32string_view chars, std::u32string& out);
// Sorts and drops repeats.
FirstWords settled(FirstWords words);
// Either side may start a match: none when either can start anywhere.
std::optional<FirstWords> either_first_words(std::optional<FirstWords> a, const std::optional<FirstWords>& b);
// Both must match at the cursor: the words common to both, or the one side that knows.
std::optional<FirstWords> both_first_words(std::optional<FirstWords> a, const std::optional<FirstWords>& b);
// Both parts lie in every match: the key words of the side that knows them, the smaller set
// when both do.
std::optional<FirstWords> both_key_words(std::optional<FirstWords> a, std::optional<FirstWords> b);

// A test of one token (a function of the token and the source characters) used as an expression:
// it matches the one token at the cursor when the test holds, and nothing at the end of the list.
// A cursor past the end is a programming error.
template <class Test>
class TokenPredicate final : public Expr {
public:
    explicit TokenPredicate(Test test) : test_(std::move(test)) {}

    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        if (cursor > tokens.size()) fail_span_content();
        if (cursor == tokens.size() || !test_(tokens[cursor], source)) return std::nullopt;
        return Span(cursor, cursor + 1);
    }
    KeyTests key_tests() const override { return {{this}}; }

private:
    Test test_;
};

// The matches of an expression over a token list in cursor order: every cursor from the first to
// the last token is tried, and a match that begins before the end of the last reported match is
// dropped. Borrows the expression, the tokens and the source.
class Matches {
public:
    class iterator {
    public:
        using value_type = Span;
        using difference_type = std::ptrdiff_t;

        iterator() : memo_({}, {}) {}
        Span operator*() const { return *current_; }
        iterator& operator++() {
            advance();
            return *this;
        }
        iterator operator++(int) {
            auto copy = *this;
            advance();
            return copy;
        }
        bool operator==(std::default_sentinel_t) const { return !current_; }

    private:
        friend class Matches;
        explicit iterator(const Matches* owner) : owner_(owner), memo_(owner->tokens_, owner->source_) { advance(); }
        void advance();

        const Matches* owner_ = nullptr;
        UnitMemo memo_;
        std::size_t next_cursor_ = 0;
        std::size_t last_end_ = 0;
        std::optional<Span> current_;
    };

    Matches(const Expr& expr, Tokens tokens, std::u32string_view source)
        : expr_(&expr), tokens_(tokens), source_(source) {}

    iterator begin() const { return iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    const Expr* expr_;
    Tokens tokens_;
    std::u32string_view source_;
};

inline Matches iter_matches(const Expr& expr, Tokens tokens, std::u32string_view source) {
    return Matches(expr, tokens, source);
}

// The same driver over a document's whole token list and its characters.
Matches iter_matches_in_doc(const Expr& expr, const Document& document);

}  // namespace lexoran_core::expr
