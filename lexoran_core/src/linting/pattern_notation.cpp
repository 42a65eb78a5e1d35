// Building the library's expressions from written patterns.
#include "linting/pattern_notation.h"

#include <functional>
#include <mutex>

#include "expr/all.h"
#include "expr/anchors.h"
#include "expr/filter.h"
#include "expr/fixed_phrase.h"
#include "expr/owned_expr_ext.h"
#include "patterns/derived_from.h"
#include "patterns/fixed_word_sets.h"
#include "patterns/modal_verb.h"
#include "patterns/small_patterns.h"
#include "patterns/upos_set.h"
#include "patterns/word.h"
#include "patterns/word_set.h"

namespace lexoran_core::linting::kit {
namespace {

using expr::BoxedExpr;
using patterns::WordCase;

// Keeps its own copy of the word, so a pattern may outlive the text it was written from.
struct WordNode final : P::Node {
    WordNode(std::string_view w, WordCase c) : word(w), word_case(c) {}
    BoxedExpr build() const override { return expr::boxed(patterns::Word(std::string_view(word), word_case)); }
    std::string word;
    WordCase word_case;
};

// A node whose steps are appended by a builder of the sequence.
struct AppendNode final : P::Node {
    explicit AppendNode(std::function<SequenceExpr(SequenceExpr)> f) : append(std::move(f)) {}
    BoxedExpr build() const override { return expr::boxed(append(SequenceExpr())); }
    // Adds the steps straight to the caller's sequence, where build() puts them in a new sequence
    // of their own.
    SequenceExpr append_to(SequenceExpr sequence) const override { return append(std::move(sequence)); }
    std::function<SequenceExpr(SequenceExpr)> append;
};

// A sequence inside another sequence is flattened: append_to adds the inner parts one by one to
// the outer sequence, in written order, and build() is the same walk from an empty one.
struct SeqNode final : P::Node {
    explicit SeqNode(Patterns p) : parts(std::move(p)) {}
    BoxedExpr build() const override { return expr::boxed(append_to(SequenceExpr())); }
    SequenceExpr append_to(SequenceExpr sequence) const override {
        for (const P& part : parts) sequence = part.append_to(std::move(sequence));
        return sequence;
    }
    Patterns parts;
};

// Builds new expressions on each call and keeps the order of the parts.
std::vector<BoxedExpr> build_all(const Patterns& parts) {
    std::vector<BoxedExpr> out;
    out.reserve(parts.size());
    for (const P& part : parts) out.push_back(part.build());
    return out;
}

// Serves the combinators that are constructed from a list of built expressions: FirstMatchOf,
// LongestMatchOf, All and Filter.
template <class Combinator>
struct ListNode final : P::Node {
    explicit ListNode(Patterns p) : parts(std::move(p)) {}
    BoxedExpr build() const override { return expr::boxed(Combinator(build_all(parts))); }
    Patterns parts;
};

// Calls make again for each build, so the stored function must leave its captures intact and not
// move out of them.
struct MakeNode final : P::Node {
    explicit MakeNode(std::function<BoxedExpr()> f) : make(std::move(f)) {}
    BoxedExpr build() const override { return make(); }
    std::function<BoxedExpr()> make;
};

// Builds the inner pattern on the first build() and afterwards boxes the same shared expression,
// where the other nodes build anew each time. The fields are mutable because nodes are held as
// const.
struct SharedNode final : P::Node {
    explicit SharedNode(P p) : inner(std::move(p)) {}
    BoxedExpr build() const override {
        // call_once lets several threads build the pattern at the same time: one builds and the
        // others wait. If the inner build throws, the flag stays unset and the next call tries
        // again.
        std::call_once(once, [this] { built = expr::SharedExprPtr(inner.build()); });
        return expr::boxed(built);
    }
    P inner;
    mutable std::once_flag once;
    mutable expr::SharedExprPtr built;
};

// For patterns that are one finished expression; use appended() for those expressed as builder
// steps of a sequence.
P made(std::function<BoxedExpr()> make) { return P(std::make_shared<const MakeNode>(std::move(make))); }

P appended(std::function<SequenceExpr(SequenceExpr)> append) {
    return P(std::make_shared<const AppendNode>(std::move(append)));
}

// One part stands for itself; several are the sequence of them.
P joined(Patterns parts) { return parts.size() == 1 ? std::move(parts.front()) : seq(std::move(parts)); }

}  // namespace

// The word must not be null, because its length is measured here.
P::P(const char* word) : P(std::string_view(word)) {}
// A bare word ignores case; exact() and unmixed() make the same node with another WordCase.
P::P(std::string_view word) : node_(std::make_shared<const WordNode>(word, WordCase::CaseInsensitive)) {}
P::P(Step step) : node_(std::make_shared<const AppendNode>(step.append)) {}
P::P(KindPredicate test)
    : node_(std::make_shared<const AppendNode>(
          [test](SequenceExpr s) { return std::move(s).then_kind_where(test); })) {}

// Gives a standalone expression, while append_to extends a sequence that is already under
// construction. Both leave the pattern unchanged, so it can be used again.
expr::BoxedExpr P::build() const { return node_->build(); }
SequenceExpr P::append_to(SequenceExpr sequence) const { return node_->append_to(std::move(sequence)); }

P seq(Patterns parts) { return P(std::make_shared<const SeqNode>(std::move(parts))); }
P any_of(Patterns alternatives) {
    return P(std::make_shared<const ListNode<expr::FirstMatchOf>>(std::move(alternatives)));
}
P longest_of(Patterns alternatives) {
    return P(std::make_shared<const ListNode<expr::LongestMatchOf>>(std::move(alternatives)));
}
P all_of(Patterns parts) { return P(std::make_shared<const ListNode<expr::All>>(std::move(parts))); }
P filter(Patterns parts) { return P(std::make_shared<const ListNode<expr::Filter>>(std::move(parts))); }

// The parts are joined first, so the option covers them as a whole: opt({"a", "b"}) makes the
// sequence "a b" optional, not each word by itself.
P opt(Patterns parts) {
    return made([inner = joined(std::move(parts))] { return expr::boxed(expr::Optional(inner.build())); });
}
P one_or_more(Patterns parts) {
    return made([inner = joined(std::move(parts))] { return expr::boxed(expr::Repeating(inner.build(), 1)); });
}
// Differs from one_or_more just in the minimum count given to Repeating, 0 in place of 1.
P zero_or_more(Patterns parts) {
    return made([inner = joined(std::move(parts))] { return expr::boxed(expr::Repeating(inner.build(), 0)); });
}
// Goes through the sequence builder, and so takes one pattern; wrap several in seq() first.
P zero_or_more_spaced(P part) {
    return appended([part](SequenceExpr s) { return std::move(s).then_zero_or_more_spaced(part.build()); });
}
P unless(Patterns parts) {
    return made([inner = joined(std::move(parts))] { return expr::boxed(expr::UnlessStep(inner.build())); });
}
// Both patterns are captured by value and built anew, pattern first as the main match and
// condition second.
P but_not(P pattern, P condition) {
    return made([pattern, condition] { return expr::boxed(expr::but_not(pattern.build(), condition.build())); });
}
// Worth using for a large pattern that appears in several places, since copies of the result refer
// to one node and so to one built expression.
P shared(P pattern) { return P(std::make_shared<const SharedNode>(std::move(pattern))); }

P word_set(std::initializer_list<std::string_view> words) {
    return word_set(std::span<const std::string_view>(words.begin(), words.size()));
}
// Copies the words into strings, because the set is built later, when the caller's array may be
// gone.
P word_set(std::span<const std::string_view> words) {
    return made([set = std::vector<std::string>(words.begin(), words.end())] {
        return expr::boxed(patterns::WordSet(set));
    });
}
// Splits at spaces alone, so a tab stays part of a word. The words are matched as a sequence in
// the given order.
P words(std::string_view space_separated) {
    std::vector<std::string> list;
    std::size_t from = 0;
    while (from < space_separated.size()) {
        std::size_t to = space_separated.find(' ', from);
        if (to == std::string_view::npos) to = space_separated.size();
        // Drops the empty pieces left by leading or repeated spaces: in "as  well" the second
        // space is found at 3 with from also 3, so nothing is added and the list is "as", "well".
        if (to > from) list.emplace_back(space_separated.substr(from, to - from));
        from = to + 1;
    }
    return appended([list](SequenceExpr s) {
        // The views are made anew at each call from the list this closure owns; views captured
        // beforehand would point into the local list, which ends with words().
        std::vector<std::string_view> views(list.begin(), list.end());
        return std::move(s).then_word_seq(std::span<const std::string_view>(views));
    });
}
// Keeps the text and parses it at build time, so a phrase that is never built costs just the copy.
P phrase(std::string_view text) {
    return made([text = std::string(text)] { return expr::boxed(expr::FixedPhrase::from_phrase_text(text)); });
}
P exact(std::string_view word) { return P(std::make_shared<const WordNode>(word, WordCase::CaseSensitive)); }
P unmixed(std::string_view word) {
    return P(std::make_shared<const WordNode>(word, WordCase::CaseInsensitiveUnmixed));
}
P word_except(WordList words) {
    return appended([words](SequenceExpr s) { return std::move(s).then_word_except(words); });
}
P derived_from(std::string_view word) {
    return made([word = std::string(word)] { return expr::boxed(patterns::DerivedFrom::new_from_str(word)); });
}
// The tags are copied because an initializer list's array does not live until the later build.
P upos(std::initializer_list<UPOS> tags) {
    return made([tags = std::vector<UPOS>(tags)] {
        return expr::boxed(patterns::UPOSSet(std::span<const UPOS>(tags)));
    });
}

// This and the kind functions below hand their tests to the sequence builder of the matching name.
// They go through appended(), so inside seq() they add to the surrounding sequence without a
// nested one.
P kind_any(KindPredicates tests) {
    return appended([tests](SequenceExpr s) { return std::move(s).then_kind_any(tests); });
}
P kind_both(KindPredicate a, KindPredicate b) {
    return appended([a, b](SequenceExpr s) { return std::move(s).then_kind_both(a, b); });
}
P kind_either(KindPredicate a, KindPredicate b) {
    return appended([a, b](SequenceExpr s) { return std::move(s).then_kind_either(a, b); });
}
// The order of the arguments matters: a is the test that must hold and b the one that must not.
P kind_is_but_is_not(KindPredicate a, KindPredicate b) {
    return appended([a, b](SequenceExpr s) { return std::move(s).then_kind_is_but_is_not(a, b); });
}
P kind_both_but_not(KindPredicate a, KindPredicate b, KindPredicate c) {
    return appended([a, b, c](SequenceExpr s) { return std::move(s).then_kind_both_but_not(a, b, c); });
}
P kind_any_but_not(KindPredicates tests, KindPredicate b) {
    return appended([tests, b](SequenceExpr s) { return std::move(s).then_kind_any_but_not(tests, b); });
}
P kind_is_but_isnt_any_of(KindPredicate a, KindPredicates tests) {
    return appended([a, tests](SequenceExpr s) { return std::move(s).then_kind_is_but_isnt_any_of(a, tests); });
}
P kind_except(KindPredicate a, WordList words) {
    return appended([a, words](SequenceExpr s) { return std::move(s).then_kind_except(a, words); });
}
// The word list names exceptions by spelling, on top of the two tests of the token's kind.
P kind_is_but_is_not_except(KindPredicate a, KindPredicate b, WordList words) {
    return appended(
        [a, b, words](SequenceExpr s) { return std::move(s).then_kind_is_but_is_not_except(a, b, words); });
}
P kind_is_but_isnt_any_of_except(KindPredicate a, KindPredicates tests, WordList words) {
    return appended([a, tests, words](SequenceExpr s) {
        return std::move(s).then_kind_is_but_isnt_any_of_except(a, tests, words);
    });
}
P kind_any_or_words(KindPredicates tests, WordList words) {
    return appended([tests, words](SequenceExpr s) { return std::move(s).then_kind_any_or_words(tests, words); });
}

namespace step {
// The functions in this namespace take a sequence and return it with one step added, the same
// shape that AppendNode stores.
SequenceExpr any_token(SequenceExpr sequence) { return std::move(sequence).then(patterns::AnyPattern()); }
SequenceExpr anchor_start(SequenceExpr sequence) { return std::move(sequence).then(expr::AnchorStart()); }
SequenceExpr anchor_end(SequenceExpr sequence) { return std::move(sequence).then(expr::AnchorEnd()); }
SequenceExpr be(SequenceExpr sequence) { return std::move(sequence).then(patterns::InflectionOfBe()); }
SequenceExpr a_or_an(SequenceExpr sequence) { return std::move(sequence).then(patterns::IndefiniteArticle()); }
// Leaves out the common misspellings of modal verbs; a rule that should also accept those uses
// modal_with_errors.
SequenceExpr modal(SequenceExpr sequence) {
    return std::move(sequence).then(patterns::ModalVerb::without_common_errors());
}
SequenceExpr modal_with_errors(SequenceExpr sequence) {
    return std::move(sequence).then(patterns::ModalVerb::with_common_errors());
}
}  // namespace step

}  // namespace lexoran_core::linting::kit
