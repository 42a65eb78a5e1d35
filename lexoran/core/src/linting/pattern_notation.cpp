// Building the library's expressions from written patterns.
#include "linting/pattern_notation.h"

#include <functional>
#include <mutex>

#include "text/expr/all.h"
#include "text/expr/anchors.h"
#include "text/expr/filter.h"
#include "text/expr/fixed_phrase.h"
#include "text/expr/owned_expr_ext.h"
#include "text/patterns/derived_from.h"
#include "text/patterns/fixed_word_sets.h"
#include "text/patterns/modal_verb.h"
#include "text/patterns/small_patterns.h"
#include "text/patterns/upos_set.h"
#include "text/patterns/word.h"
#include "text/patterns/word_set.h"

namespace lexoran_core::linting::kit {
namespace {

using expr::BoxedExpr;
using patterns::WordCase;

// Owns its word as a string, so the text a pattern was written with may be gone by the time build
// runs.
struct WordNode final : Pattern::Node {
    WordNode(std::string_view w, WordCase c) : word(w), word_case(c) {}
    BoxedExpr build() const override { return expr::boxed(patterns::Word(std::string_view(word), word_case)); }
    std::string word;
    WordCase word_case;
};

// A node whose steps are appended by a builder of the sequence.
struct AppendNode final : Pattern::Node {
    explicit AppendNode(std::function<SequenceExpr(SequenceExpr)> f) : append(std::move(f)) {}
    BoxedExpr build() const override { return expr::boxed(append(SequenceExpr())); }
    // Within a larger sequence the steps go straight onto it, without a nested sequence around
    // them.
    SequenceExpr append_to(SequenceExpr sequence) const override { return append(std::move(sequence)); }
    std::function<SequenceExpr(SequenceExpr)> append;
};

// Passes one sequence through its parts in written order. A seq inside a seq takes the same path,
// so seq({a, seq({b, c})}) appends a, b and c to a single sequence. An empty list leaves the
// sequence as it came.
struct SeqNode final : Pattern::Node {
    explicit SeqNode(PatternList p) : parts(std::move(p)) {}
    BoxedExpr build() const override { return expr::boxed(append_to(SequenceExpr())); }
    SequenceExpr append_to(SequenceExpr sequence) const override {
        for (const Pattern& part : parts) sequence = part.append_to(std::move(sequence));
        return sequence;
    }
    PatternList parts;
};

// Keeps the written order, which matters to a combinator that takes the first match. Parts go
// through build and not append_to, so a seq among them becomes one expression.
std::vector<BoxedExpr> build_all(const PatternList& parts) {
    std::vector<BoxedExpr> out;
    out.reserve(parts.size());
    for (const Pattern& part : parts) out.push_back(part.build());
    return out;
}

template <class Combinator>
struct ListNode final : Pattern::Node {
    explicit ListNode(PatternList p) : parts(std::move(p)) {}
    BoxedExpr build() const override { return expr::boxed(Combinator(build_all(parts))); }
    PatternList parts;
};

// Holds a recipe and not a finished expression: build calls it anew, so one pattern can go into
// several rules without their sharing the result, except for what SharedNode holds.
struct MakeNode final : Pattern::Node {
    explicit MakeNode(std::function<BoxedExpr()> f) : make(std::move(f)) {}
    BoxedExpr build() const override { return make(); }
    std::function<BoxedExpr()> make;
};

// The first build makes the inner expression and later ones box the same pointer. The fields are
// mutable because build is const, and call_once makes threads that build at the same time wait for
// one result. If the inner build throws, the flag stays unset and the next call tries again.
struct SharedNode final : Pattern::Node {
    explicit SharedNode(Pattern p) : inner(std::move(p)) {}
    BoxedExpr build() const override {
        std::call_once(once, [this] { built = expr::SharedExprPtr(inner.build()); });
        return expr::boxed(built);
    }
    Pattern inner;
    mutable std::once_flag once;
    mutable expr::SharedExprPtr built;
};

Pattern made(std::function<BoxedExpr()> make) { return Pattern(std::make_shared<const MakeNode>(std::move(make))); }

Pattern appended(std::function<SequenceExpr(SequenceExpr)> append) {
    return Pattern(std::make_shared<const AppendNode>(std::move(append)));
}

// One part stands for itself; several are the sequence of them.
Pattern joined(PatternList parts) { return parts.size() == 1 ? std::move(parts.front()) : seq(std::move(parts)); }

}  // namespace

// Lets a string literal become a Pattern in one conversion; by way of string_view it would take
// two, which the language does not do implicitly. The pointer must not be null, since string_view
// reads up to the terminating zero.
Pattern::Pattern(const char* word) : Pattern(std::string_view(word)) {}
// A bare word ignores letter case; `exact` and `unmixed` make the same node with a stricter case
// rule.
Pattern::Pattern(std::string_view word) : node_(std::make_shared<const WordNode>(word, WordCase::CaseInsensitive)) {}
Pattern::Pattern(Step step) : node_(std::make_shared<const AppendNode>(step.append)) {}
Pattern::Pattern(KindPredicate test)
    : node_(std::make_shared<const AppendNode>(
          [test](SequenceExpr s) { return std::move(s).then_kind_where(test); })) {}

expr::BoxedExpr Pattern::build() const { return node_->build(); }
SequenceExpr Pattern::append_to(SequenceExpr sequence) const { return node_->append_to(std::move(sequence)); }

Pattern seq(PatternList parts) { return Pattern(std::make_shared<const SeqNode>(std::move(parts))); }
Pattern any_of(PatternList alternatives) {
    return Pattern(std::make_shared<const ListNode<expr::FirstMatchOf>>(std::move(alternatives)));
}
Pattern longest_of(PatternList alternatives) {
    return Pattern(std::make_shared<const ListNode<expr::LongestMatchOf>>(std::move(alternatives)));
}
Pattern all_of(PatternList parts) { return Pattern(std::make_shared<const ListNode<expr::All>>(std::move(parts))); }
Pattern filter(PatternList parts) { return Pattern(std::make_shared<const ListNode<expr::Filter>>(std::move(parts))); }

// Several parts are optional as a group: joined first makes them one sequence, which is then
// present or skipped as a whole. The repeats and `unless` below group their parts the same way.
Pattern opt(PatternList parts) {
    return made([inner = joined(std::move(parts))] { return expr::boxed(expr::Optional(inner.build())); });
}
// The 1 is the least number of repeats of the whole group; zero_or_more passes 0 and so also
// accepts none.
Pattern one_or_more(PatternList parts) {
    return made([inner = joined(std::move(parts))] { return expr::boxed(expr::Repeating(inner.build(), 1)); });
}
Pattern zero_or_more(PatternList parts) {
    return made([inner = joined(std::move(parts))] { return expr::boxed(expr::Repeating(inner.build(), 0)); });
}
// Goes through `appended`, since this repeat is a builder call on the surrounding sequence; the
// part is built at that moment.
Pattern zero_or_more_spaced(Pattern part) {
    return appended([part](SequenceExpr s) { return std::move(s).then_zero_or_more_spaced(part.build()); });
}
Pattern unless(PatternList parts) {
    return made([inner = joined(std::move(parts))] { return expr::boxed(expr::UnlessStep(inner.build())); });
}
Pattern but_not(Pattern pattern, Pattern condition) {
    return made([pattern, condition] { return expr::boxed(expr::but_not(pattern.build(), condition.build())); });
}
// Copies of the returned pattern refer to one node, so an inner pattern used in three rules is
// built once. Calling this twice on the same pattern makes two nodes and two expressions.
Pattern shared(Pattern pattern) { return Pattern(std::make_shared<const SharedNode>(std::move(pattern))); }

Pattern word_set(std::initializer_list<std::string_view> words) {
    // The span points into the list's temporary array, which is enough because the overload below
    // copies the words before it returns.
    return word_set(std::span<const std::string_view>(words.begin(), words.size()));
}
Pattern word_set(std::span<const std::string_view> words) {
    return made([set = std::vector<std::string>(words.begin(), words.end())] {
        return expr::boxed(patterns::WordSet(set));
    });
}
// Splits at the space character alone and drops empty pieces: "in  the end", with two spaces after
// "in", gives "in" from 0, nothing at 3, "the" from 4 and "end" from 8. A tab stays inside its
// word.
Pattern words(std::string_view space_separated) {
    std::vector<std::string> list;
    std::size_t from = 0;
    while (from < space_separated.size()) {
        std::size_t to = space_separated.find(' ', from);
        if (to == std::string_view::npos) to = space_separated.size();
        if (to > from) list.emplace_back(space_separated.substr(from, to - from));
        from = to + 1;
    }
    // Captures the strings and makes the views at each append: views captured here would point
    // into `list`, which is gone once this function returns.
    return appended([list](SequenceExpr s) {
        std::vector<std::string_view> views(list.begin(), list.end());
        return std::move(s).then_word_seq(std::span<const std::string_view>(views));
    });
}
Pattern phrase(std::string_view text) {
    return made([text = std::string(text)] { return expr::boxed(expr::FixedPhrase::from_phrase_text(text)); });
}
Pattern exact(std::string_view word) { return Pattern(std::make_shared<const WordNode>(word, WordCase::CaseSensitive)); }
Pattern unmixed(std::string_view word) {
    return Pattern(std::make_shared<const WordNode>(word, WordCase::CaseInsensitiveUnmixed));
}
Pattern word_except(WordList words) {
    return appended([words](SequenceExpr s) { return std::move(s).then_word_except(words); });
}
Pattern derived_from(std::string_view word) {
    return made([word = std::string(word)] { return expr::boxed(patterns::DerivedFrom::new_from_str(word)); });
}
// An initializer list does not own its array, so the tags are copied into a vector that lasts
// until build runs.
Pattern upos(std::initializer_list<UPOS> tags) {
    return made([tags = std::vector<UPOS>(tags)] {
        return expr::boxed(patterns::UPOSSet(std::span<const UPOS>(tags)));
    });
}

// This and the kind patterns below store their tests and make one builder call when the sequence
// is put together, so they add a step to the surrounding sequence and not an expression nested in
// it.
Pattern kind_any(KindPredicates tests) {
    return appended([tests](SequenceExpr s) { return std::move(s).then_kind_any(tests); });
}
Pattern kind_both(KindPredicate a, KindPredicate b) {
    return appended([a, b](SequenceExpr s) { return std::move(s).then_kind_both(a, b); });
}
Pattern kind_either(KindPredicate a, KindPredicate b) {
    return appended([a, b](SequenceExpr s) { return std::move(s).then_kind_either(a, b); });
}
// The order of the tests carries the meaning: the first must hold, the second must not. The "but
// not" forms below likewise take the excluding tests after the required ones, and exempt words
// last.
Pattern kind_is_but_is_not(KindPredicate a, KindPredicate b) {
    return appended([a, b](SequenceExpr s) { return std::move(s).then_kind_is_but_is_not(a, b); });
}
Pattern kind_both_but_not(KindPredicate a, KindPredicate b, KindPredicate c) {
    return appended([a, b, c](SequenceExpr s) { return std::move(s).then_kind_both_but_not(a, b, c); });
}
Pattern kind_any_but_not(KindPredicates tests, KindPredicate b) {
    return appended([tests, b](SequenceExpr s) { return std::move(s).then_kind_any_but_not(tests, b); });
}
Pattern kind_is_but_isnt_any_of(KindPredicate a, KindPredicates tests) {
    return appended([a, tests](SequenceExpr s) { return std::move(s).then_kind_is_but_isnt_any_of(a, tests); });
}
Pattern kind_except(KindPredicate a, WordList words) {
    return appended([a, words](SequenceExpr s) { return std::move(s).then_kind_except(a, words); });
}
Pattern kind_is_but_is_not_except(KindPredicate a, KindPredicate b, WordList words) {
    return appended(
        [a, b, words](SequenceExpr s) { return std::move(s).then_kind_is_but_is_not_except(a, b, words); });
}
Pattern kind_is_but_isnt_any_of_except(KindPredicate a, KindPredicates tests, WordList words) {
    return appended([a, tests, words](SequenceExpr s) {
        return std::move(s).then_kind_is_but_isnt_any_of_except(a, tests, words);
    });
}
// The words widen what the step accepts, where in the except forms above they narrow it.
Pattern kind_any_or_words(KindPredicates tests, WordList words) {
    return appended([tests, words](SequenceExpr s) { return std::move(s).then_kind_any_or_words(tests, words); });
}

namespace step {
// The functions here take a sequence and give it back one step longer, the signature AppendNode
// stores, so a step can stand in a pattern list beside words and kind tests.
SequenceExpr any_token(SequenceExpr sequence) { return std::move(sequence).then(patterns::AnyPattern()); }
SequenceExpr anchor_start(SequenceExpr sequence) { return std::move(sequence).then(expr::AnchorStart()); }
SequenceExpr anchor_end(SequenceExpr sequence) { return std::move(sequence).then(expr::AnchorEnd()); }
SequenceExpr be(SequenceExpr sequence) { return std::move(sequence).then(patterns::InflectionOfBe()); }
SequenceExpr a_or_an(SequenceExpr sequence) { return std::move(sequence).then(patterns::IndefiniteArticle()); }
// Leaves out the common misspelt forms; modal_with_errors is the one for text where those must
// match too.
SequenceExpr modal(SequenceExpr sequence) {
    return std::move(sequence).then(patterns::ModalVerb::without_common_errors());
}
SequenceExpr modal_with_errors(SequenceExpr sequence) {
    return std::move(sequence).then(patterns::ModalVerb::with_common_errors());
}
}  // namespace step

}  // namespace lexoran_core::linting::kit
