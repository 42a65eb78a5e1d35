// The ordered-steps expression nearly every rule is written in. A rule builds its sequence once
// by chaining builders on an empty sequence; each builder appends one step and hands the
// sequence back. Steps run one after another without backtracking: each step's first answer is
// final. Whitespace is a token of its own and is matched only by an explicit step.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/expr/expr_ptr.h"
#include "text/expr/first_match_of.h"
#include "text/expr/longest_match_of.h"
#include "text/expr/optional.h"
#include "text/expr/repeating.h"
#include "text/expr/unless_step.h"
#include "text/token_kind.h"

namespace lexoran_core::expr {

// A test of one token's kind: a predicate of TokenKind or a rule's own function.
class KindPredicate {
public:
    using Member = bool (TokenKind::*)() const;
    using Function = bool (*)(const TokenKind&);

    constexpr KindPredicate(Member member) : member_(member) {}        // NOLINT: implicit by design
    constexpr KindPredicate(Function function) : function_(function) {}  // NOLINT: implicit by design
    // A captureless lambda over a token kind.
    template <class F>
        requires(std::is_convertible_v<F, Function> && !std::is_same_v<std::remove_cvref_t<F>, Function>)
    constexpr KindPredicate(F function) : function_(function) {}  // NOLINT: implicit by design

    bool operator()(const TokenKind& kind) const { return member_ ? (kind.*member_)() : function_(kind); }

private:
    Member member_ = nullptr;
    Function function_ = nullptr;
};

using KindPredicates = std::vector<KindPredicate>;

// Fixed words a one-token step compares the token's text with: a listed word equals the text
// when both have the same length and the text, with only its ASCII capitals lowered, equals the
// word as written (so a listed word with a capital never matches).
class WordList {
public:
    WordList(std::initializer_list<std::string_view> words);  // NOLINT: implicit by design
    WordList(std::span<const std::string_view> words);        // NOLINT: implicit by design

    bool empty() const { return words_.empty(); }
    bool contains_text(std::u32string_view text) const;

private:
    std::vector<std::u32string> words_;
};

class SequenceExpr final : public Expr {
public:
    SequenceExpr() = default;
    // Takes over a ready list of steps, in order.
    explicit SequenceExpr(std::vector<BoxedExpr> steps) : steps_(std::move(steps)) {}
    SequenceExpr(SequenceExpr&&) = default;
    SequenceExpr& operator=(SequenceExpr&&) = default;

    // The window over every non-empty step match; none when a step fails. A sequence without
    // steps, or whose steps all match empty, matches empty at the cursor.
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
    // Those of the first step: every step must match, the first one at the cursor.
    std::optional<FirstWords> first_words() const override {
        if (steps_.empty()) return std::nullopt;
        return steps_.front()->first_words();
    }
    // Every step matches inside the window: the smallest set any step holds.
    std::optional<FirstWords> key_words() const override;
    // Every step matches.
    KeyTests key_tests() const override;

    std::size_t step_count() const { return steps_.size(); }

    // ---- General builders.

    // The expression as the next step, unchanged (a sequence is nested as one step).
    template <IntoExpr E>
    SequenceExpr then(E&& step) && {
        steps_.push_back(boxed(std::forward<E>(step)));
        return std::move(*this);
    }
    // Every step of the other sequence, in order, at the end of this one.
    SequenceExpr then_seq(SequenceExpr other) &&;
    // One step: the first alternative that matches.
    SequenceExpr then_any_of(std::vector<BoxedExpr> alternatives) && {
        return std::move(*this).then(FirstMatchOf(std::move(alternatives)));
    }
    template <IntoExpr A, IntoExpr B, IntoExpr... Rest>
    SequenceExpr then_any_of(A&& a, B&& b, Rest&&... rest) && {
        return std::move(*this).then_any_of(
            exprs(std::forward<A>(a), std::forward<B>(b), std::forward<Rest>(rest)...));
    }
    // One step: the longest alternative, ties to the later one.
    SequenceExpr then_longest_of(std::vector<BoxedExpr> alternatives) && {
        return std::move(*this).then(LongestMatchOf(std::move(alternatives)));
    }
    template <IntoExpr A, IntoExpr B, IntoExpr... Rest>
    SequenceExpr then_longest_of(A&& a, B&& b, Rest&&... rest) && {
        return std::move(*this).then_longest_of(
            exprs(std::forward<A>(a), std::forward<B>(b), std::forward<Rest>(rest)...));
    }
    // Its match, or an empty match when it does not match.
    template <IntoExpr E>
    SequenceExpr then_optional(E&& inner) && {
        return std::move(*this).then(Optional(boxed(std::forward<E>(inner))));
    }
    // As many repetitions as match in a row (greedy, never given back), at least one.
    template <IntoExpr E>
    SequenceExpr then_one_or_more(E&& inner) && {
        return std::move(*this).then(Repeating(boxed(std::forward<E>(inner)), 1));
    }
    template <IntoExpr E>
    SequenceExpr then_zero_or_more(E&& inner) && {
        return std::move(*this).then(Repeating(boxed(std::forward<E>(inner)), 0));
    }
    // One step: an occurrence, then any further occurrences each preceded by whitespace. The
    // expression is shared by both places; whitespace after the last occurrence is not taken.
    template <IntoExpr E>
    SequenceExpr then_zero_or_more_spaced(E&& inner) && {
        return std::move(*this).then_zero_or_more_spaced_shared(SharedExprPtr(boxed(std::forward<E>(inner))));
    }
    // Any single token where the expression does not match.
    template <IntoExpr E>
    SequenceExpr then_unless(E&& condition) && {
        return std::move(*this).then(UnlessStep(boxed(std::forward<E>(condition))));
    }
    // One word token equal to any of the words (a WordSet).
    SequenceExpr then_word_set(std::initializer_list<std::string_view> words) && {
        return std::move(*this).then_word_set(std::span<const std::string_view>(words.begin(), words.size()));
    }
    SequenceExpr then_word_set(std::span<const std::string_view> words) &&;
    // Each word case-insensitively, with a whitespace step between consecutive words; nothing
    // for an empty list.
    SequenceExpr then_word_seq(std::initializer_list<std::string_view> words) && {
        return std::move(*this).then_word_seq(std::span<const std::string_view>(words.begin(), words.size()));
    }
    SequenceExpr then_word_seq(std::span<const std::string_view> words) &&;
    // A run of one or more space and newline tokens.
    SequenceExpr then_whitespace() &&;
    SequenceExpr then_optional_whitespace() &&;
    SequenceExpr then_optional_comma() &&;
    // Exactly one hyphen token.
    SequenceExpr then_hyphen() &&;
    SequenceExpr then_optional_hyphen() &&;
    // A whitespace run, else one hyphen token.
    SequenceExpr then_whitespace_or_hyphen() &&;

    // ---- Phrases.

    // A sequence whose only step is the fixed phrase of the text.
    static SequenceExpr fixed_phrase(std::string_view text);
    SequenceExpr then_fixed_phrase(std::string_view text) &&;

    // ---- One-token steps by kind and text.

    SequenceExpr then_kind_where(KindPredicate test) &&;
    // At least one holds; an empty list never matches.
    SequenceExpr then_kind_any(KindPredicates tests) &&;
    SequenceExpr then_kind_both(KindPredicate a, KindPredicate b) &&;
    SequenceExpr then_kind_either(KindPredicate a, KindPredicate b) &&;
    SequenceExpr then_kind_is_but_is_not(KindPredicate a, KindPredicate b) &&;
    SequenceExpr then_kind_both_but_not(KindPredicate a, KindPredicate b, KindPredicate c) &&;
    SequenceExpr then_kind_any_but_not(KindPredicates tests, KindPredicate b) &&;
    // With an empty list, the first predicate alone decides.
    SequenceExpr then_kind_is_but_isnt_any_of(KindPredicate a, KindPredicates tests) &&;
    SequenceExpr then_kind_except(KindPredicate a, WordList words) &&;
    SequenceExpr then_kind_is_but_is_not_except(KindPredicate a, KindPredicate b, WordList words) &&;
    SequenceExpr then_kind_is_but_isnt_any_of_except(KindPredicate a, KindPredicates tests, WordList words) &&;
    // A predicate holds, or (for a token of any kind) its text is a listed word.
    SequenceExpr then_kind_any_or_words(KindPredicates tests, WordList words) &&;
    // Any token that is not a word, or a word none of the listed ones.
    SequenceExpr then_word_except(WordList words) &&;

    // Word tokens, and tests of their metadata.
    SequenceExpr then_any_word() &&;
    SequenceExpr then_oov() &&;
    SequenceExpr then_noun() &&;
    SequenceExpr then_proper_noun() &&;
    SequenceExpr then_plural_noun() &&;
    SequenceExpr then_singular_noun() &&;
    SequenceExpr then_mass_noun_only() &&;
    SequenceExpr then_nominal() &&;
    SequenceExpr then_plural_nominal() &&;
    SequenceExpr then_possessive_nominal() &&;
    SequenceExpr then_pronoun() &&;
    SequenceExpr then_personal_pronoun() &&;
    SequenceExpr then_subject_pronoun() &&;
    SequenceExpr then_object_pronoun() &&;
    SequenceExpr then_first_person_plural_pronoun() &&;
    SequenceExpr then_third_person_plural_pronoun() &&;
    SequenceExpr then_third_person_singular_pronoun() &&;
    SequenceExpr then_verb() &&;
    SequenceExpr then_auxiliary_verb() &&;
    SequenceExpr then_verb_lemma() &&;
    SequenceExpr then_verb_progressive_form() &&;
    SequenceExpr then_verb_simple_past_form() &&;
    SequenceExpr then_verb_past_participle_form() &&;
    SequenceExpr then_verb_third_person_singular_present_form() &&;
    SequenceExpr then_positive_adjective() &&;
    SequenceExpr then_comparative_adjective() &&;
    SequenceExpr then_superlative_adjective() &&;
    SequenceExpr then_adverb() &&;
    SequenceExpr then_degree_adverb() &&;
    SequenceExpr then_frequency_adverb() &&;
    SequenceExpr then_determiner() &&;
    SequenceExpr then_quantifier() &&;
    SequenceExpr then_non_quantifier_determiner() &&;
    SequenceExpr then_possessive_determiner() &&;
    SequenceExpr then_conjunction() &&;
    SequenceExpr then_preposition() &&;
    SequenceExpr then_swear() &&;

    // Other kinds of token.
    SequenceExpr then_punctuation() &&;
    // ",", and the full-width and ideographic commas.
    SequenceExpr then_comma() &&;
    SequenceExpr then_period() &&;
    SequenceExpr then_semicolon() &&;
    SequenceExpr then_slash() &&;
    SequenceExpr then_plus() &&;
    SequenceExpr then_apostrophe() &&;
    SequenceExpr then_quote() &&;
    SequenceExpr then_backtick() &&;
    SequenceExpr then_acute() &&;
    // The degree sign; adverbs of degree are `then_degree_adverb`.
    SequenceExpr then_degree() &&;
    SequenceExpr then_sentence_terminator() &&;
    SequenceExpr then_number() &&;
    // A number written without an ordinal suffix ("3", not "3rd").
    SequenceExpr then_cardinal_number() &&;

    // One-token tests repeated over consecutive tokens (no whitespace between), at least once.
    SequenceExpr then_one_or_more_adverbs() &&;
    SequenceExpr then_one_or_more_adjectives() &&;
    SequenceExpr then_one_or_more_hyphens() &&;

private:
    SequenceExpr then_zero_or_more_spaced_shared(SharedExprPtr inner) &&;

    std::vector<BoxedExpr> steps_;
};

}  // namespace lexoran_core::expr
