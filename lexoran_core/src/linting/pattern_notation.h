// A compact way to write a rule's pattern as the rule entries write it (A · B, ␣, {"a", "b"},
// (A | B), [A | B], A?, ¬A, ‹noun›), as a value that a table row can hold. A pattern is only a
// description: `build` turns it into the library's own expressions (sequences, word sets,
// first and longest matches, ...) when the rule is constructed, so matching keeps their exact
// semantics, without backtracking.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expr/expr_map.h"
#include "expr/expr_ptr.h"
#include "expr/sequence_expr.h"
#include "upos.h"

namespace lexoran_core::linting::kit {

using expr::KindPredicate;
using expr::KindPredicates;
using expr::SequenceExpr;
using expr::WordList;
using lexoran_pos_utils::UPOS;

// A fixed one-token step or matcher: the builder it appends as a sequence step. Literal, so the
// named steps below are ready before any other static object is.
struct Step {
    SequenceExpr (*append)(SequenceExpr);
};

class P {
public:
    struct Node;

    // One word token with that text, ASCII A to Z compared without regard to case.
    P(const char* word);         // NOLINT: implicit by design, so a word is written "go"
    P(std::string_view word);    // NOLINT: implicit by design
    P(Step step);                // NOLINT: implicit by design, so a step is written ws or noun
    // One token whose kind passes the test (`&TokenKind::is_noun`, or a rule's own function).
    P(KindPredicate test);       // NOLINT: implicit by design
    P(KindPredicate::Member test) : P(KindPredicate(test)) {}  // NOLINT: implicit by design
    explicit P(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    // The expression, built now; each call builds a new one (parts made `shared` excepted).
    expr::BoxedExpr build() const;
    // The same, appended to a sequence; a sequence appends its own steps, not itself nested.
    SequenceExpr append_to(SequenceExpr sequence) const;
    // The pattern built into a sequence of its steps.
    SequenceExpr build_sequence() const { return append_to(SequenceExpr()); }

private:
    std::shared_ptr<const Node> node_;
};

struct P::Node {
    virtual ~Node() = default;
    virtual expr::BoxedExpr build() const = 0;
    virtual SequenceExpr append_to(SequenceExpr sequence) const { return std::move(sequence).then(build()); }
};

using Patterns = std::vector<P>;

// ---- Composition.

// A · B · C: each part where the one before ended.
P seq(Patterns parts);
template <class... Parts>
P seq(Parts&&... parts) {
    return seq(Patterns{P(std::forward<Parts>(parts))...});
}
// (A | B): the first alternative, in the order written, that matches.
P any_of(Patterns alternatives);
template <class... Parts>
P any_of(Parts&&... parts) {
    return any_of(Patterns{P(std::forward<Parts>(parts))...});
}
// [A | B]: the longest alternative; of equally long ones the one written last.
P longest_of(Patterns alternatives);
template <class... Parts>
P longest_of(Parts&&... parts) {
    return longest_of(Patterns{P(std::forward<Parts>(parts))...});
}
// Every part at the same cursor; the longest part's match.
P all_of(Patterns parts);
template <class... Parts>
P all_of(Parts&&... parts) {
    return all_of(Patterns{P(std::forward<Parts>(parts))...});
}
// (A · B)?: the sequence of the parts, or an empty match.
P opt(Patterns parts);
template <class... Parts>
P opt(Parts&&... parts) {
    return opt(Patterns{P(std::forward<Parts>(parts))...});
}
// (A · B)+ and (A · B)*: repeated greedily, never given back.
P one_or_more(Patterns parts);
template <class... Parts>
P one_or_more(Parts&&... parts) {
    return one_or_more(Patterns{P(std::forward<Parts>(parts))...});
}
P zero_or_more(Patterns parts);
template <class... Parts>
P zero_or_more(Parts&&... parts) {
    return zero_or_more(Patterns{P(std::forward<Parts>(parts))...});
}
// A, then further A's each after whitespace; the whitespace after the last is not taken.
P zero_or_more_spaced(P part);
// ¬(A · B): one token at which the sequence does not match.
P unless(Patterns parts);
template <class... Parts>
P unless(Parts&&... parts) {
    return unless(Patterns{P(std::forward<Parts>(parts))...});
}
// The pattern, only at a cursor where the other does not match (`but_not`).
P but_not(P pattern, P condition);
// The first part's match narrowed to the first match of each further part inside it.
P filter(Patterns parts);
// Built once, when first built, and then the same expression wherever the pattern is used.
P shared(P pattern);

// ---- Words.

// {"a", "b"}: one word token equal to one of the words (typographic apostrophes, quotes and
// dashes read as plain ones, ASCII case ignored).
P word_set(std::initializer_list<std::string_view> words);
P word_set(std::span<const std::string_view> words);
// words "a b c": the words with whitespace between them.
P words(std::string_view space_separated);
// phrase "a b c": the tokens of the text, whitespace as whitespace runs, punctuation as itself.
P phrase(std::string_view text);
// The word with exactly these characters, letter case included.
P exact(std::string_view word);
// The word in any ASCII case, written all lower case, all capitals or capitalised.
P unmixed(std::string_view word);
// Any token that is not a word, or a word none of the listed ones.
P word_except(WordList words);
// A word derived from the base word (its inflections), the base word included.
P derived_from(std::string_view word);
// A word with metadata whose part-of-speech tag is one of these.
P upos(std::initializer_list<UPOS> tags);

// ---- One token by its kind (the `then_kind_*` family of the sequence builders).

P kind_any(KindPredicates tests);
P kind_both(KindPredicate a, KindPredicate b);
P kind_either(KindPredicate a, KindPredicate b);
P kind_is_but_is_not(KindPredicate a, KindPredicate b);
P kind_both_but_not(KindPredicate a, KindPredicate b, KindPredicate c);
P kind_any_but_not(KindPredicates tests, KindPredicate b);
P kind_is_but_isnt_any_of(KindPredicate a, KindPredicates tests);
P kind_except(KindPredicate a, WordList words);
P kind_is_but_is_not_except(KindPredicate a, KindPredicate b, WordList words);
P kind_is_but_isnt_any_of_except(KindPredicate a, KindPredicates tests, WordList words);
P kind_any_or_words(KindPredicates tests, WordList words);

// A rule's own one-token test of the token and the source characters.
template <class Test>
    requires expr::TokenTest<Test>
P token_where(Test test);

// A rule's own expression, made by `make` whenever the pattern is built.
template <class Make>
P expr_of(Make make);

// A table of (pattern, value) rows (`ExprMap`): it matches as the first row that matches at the
// cursor does; the rule reads that row's value again from the match (`Match::row_value`).
template <class Value>
P rows(std::vector<std::pair<P, Value>> table);

// ---- Named steps.

namespace step {
template <SequenceExpr (SequenceExpr::*Builder)() &&>
SequenceExpr append(SequenceExpr sequence) {
    return (std::move(sequence).*Builder)();
}
SequenceExpr any_token(SequenceExpr sequence);
SequenceExpr anchor_start(SequenceExpr sequence);
SequenceExpr anchor_end(SequenceExpr sequence);
SequenceExpr be(SequenceExpr sequence);
SequenceExpr a_or_an(SequenceExpr sequence);
SequenceExpr modal(SequenceExpr sequence);
SequenceExpr modal_with_errors(SequenceExpr sequence);
}  // namespace step

// ␣, ␣?, ␣/-, -?, and the punctuation steps.
inline constexpr Step ws{&step::append<&SequenceExpr::then_whitespace>};
inline constexpr Step opt_ws{&step::append<&SequenceExpr::then_optional_whitespace>};
inline constexpr Step ws_or_hyphen{&step::append<&SequenceExpr::then_whitespace_or_hyphen>};
inline constexpr Step hyphen{&step::append<&SequenceExpr::then_hyphen>};
inline constexpr Step opt_hyphen{&step::append<&SequenceExpr::then_optional_hyphen>};
inline constexpr Step comma{&step::append<&SequenceExpr::then_comma>};
inline constexpr Step opt_comma{&step::append<&SequenceExpr::then_optional_comma>};
inline constexpr Step period{&step::append<&SequenceExpr::then_period>};
inline constexpr Step semicolon{&step::append<&SequenceExpr::then_semicolon>};
inline constexpr Step apostrophe{&step::append<&SequenceExpr::then_apostrophe>};
inline constexpr Step quote{&step::append<&SequenceExpr::then_quote>};
inline constexpr Step punctuation{&step::append<&SequenceExpr::then_punctuation>};
inline constexpr Step sentence_terminator{&step::append<&SequenceExpr::then_sentence_terminator>};
inline constexpr Step number{&step::append<&SequenceExpr::then_number>};
inline constexpr Step cardinal_number{&step::append<&SequenceExpr::then_cardinal_number>};

// ‹any token›, ‹start of chunk›, ‹end of chunk›, ‹any form of "be"›, ‹a or an›, modal verbs.
inline constexpr Step any_token{&step::any_token};
inline constexpr Step anchor_start{&step::anchor_start};
inline constexpr Step anchor_end{&step::anchor_end};
inline constexpr Step be{&step::be};
inline constexpr Step a_or_an{&step::a_or_an};
inline constexpr Step modal{&step::modal};
inline constexpr Step modal_with_errors{&step::modal_with_errors};

// Word tokens and the word classes of their metadata.
inline constexpr Step any_word{&step::append<&SequenceExpr::then_any_word>};
inline constexpr Step oov{&step::append<&SequenceExpr::then_oov>};
inline constexpr Step noun{&step::append<&SequenceExpr::then_noun>};
inline constexpr Step proper_noun{&step::append<&SequenceExpr::then_proper_noun>};
inline constexpr Step plural_noun{&step::append<&SequenceExpr::then_plural_noun>};
inline constexpr Step singular_noun{&step::append<&SequenceExpr::then_singular_noun>};
inline constexpr Step mass_noun_only{&step::append<&SequenceExpr::then_mass_noun_only>};
inline constexpr Step nominal{&step::append<&SequenceExpr::then_nominal>};
inline constexpr Step plural_nominal{&step::append<&SequenceExpr::then_plural_nominal>};
inline constexpr Step possessive_nominal{&step::append<&SequenceExpr::then_possessive_nominal>};
inline constexpr Step pronoun{&step::append<&SequenceExpr::then_pronoun>};
inline constexpr Step personal_pronoun{&step::append<&SequenceExpr::then_personal_pronoun>};
inline constexpr Step subject_pronoun{&step::append<&SequenceExpr::then_subject_pronoun>};
inline constexpr Step object_pronoun{&step::append<&SequenceExpr::then_object_pronoun>};
inline constexpr Step first_person_plural_pronoun{
    &step::append<&SequenceExpr::then_first_person_plural_pronoun>};
inline constexpr Step third_person_plural_pronoun{
    &step::append<&SequenceExpr::then_third_person_plural_pronoun>};
inline constexpr Step third_person_singular_pronoun{
    &step::append<&SequenceExpr::then_third_person_singular_pronoun>};
inline constexpr Step verb{&step::append<&SequenceExpr::then_verb>};
inline constexpr Step auxiliary_verb{&step::append<&SequenceExpr::then_auxiliary_verb>};
inline constexpr Step verb_lemma{&step::append<&SequenceExpr::then_verb_lemma>};
inline constexpr Step verb_progressive_form{&step::append<&SequenceExpr::then_verb_progressive_form>};
inline constexpr Step verb_simple_past_form{&step::append<&SequenceExpr::then_verb_simple_past_form>};
inline constexpr Step verb_past_participle_form{&step::append<&SequenceExpr::then_verb_past_participle_form>};
inline constexpr Step verb_third_person_singular_present_form{
    &step::append<&SequenceExpr::then_verb_third_person_singular_present_form>};
inline constexpr Step positive_adjective{&step::append<&SequenceExpr::then_positive_adjective>};
inline constexpr Step comparative_adjective{&step::append<&SequenceExpr::then_comparative_adjective>};
inline constexpr Step superlative_adjective{&step::append<&SequenceExpr::then_superlative_adjective>};
inline constexpr Step adverb{&step::append<&SequenceExpr::then_adverb>};
inline constexpr Step degree_adverb{&step::append<&SequenceExpr::then_degree_adverb>};
inline constexpr Step frequency_adverb{&step::append<&SequenceExpr::then_frequency_adverb>};
inline constexpr Step determiner{&step::append<&SequenceExpr::then_determiner>};
inline constexpr Step quantifier{&step::append<&SequenceExpr::then_quantifier>};
inline constexpr Step non_quantifier_determiner{&step::append<&SequenceExpr::then_non_quantifier_determiner>};
inline constexpr Step possessive_determiner{&step::append<&SequenceExpr::then_possessive_determiner>};
inline constexpr Step conjunction{&step::append<&SequenceExpr::then_conjunction>};
inline constexpr Step preposition{&step::append<&SequenceExpr::then_preposition>};
inline constexpr Step swear{&step::append<&SequenceExpr::then_swear>};
inline constexpr Step one_or_more_adverbs{&step::append<&SequenceExpr::then_one_or_more_adverbs>};
inline constexpr Step one_or_more_adjectives{&step::append<&SequenceExpr::then_one_or_more_adjectives>};
inline constexpr Step one_or_more_hyphens{&step::append<&SequenceExpr::then_one_or_more_hyphens>};

// ---- Templates.

namespace detail {
template <class Make>
struct MadeNode final : P::Node {
    explicit MadeNode(Make m) : make(std::move(m)) {}
    expr::BoxedExpr build() const override { return expr::boxed(make()); }
    Make make;
};
}  // namespace detail

template <class Test>
    requires expr::TokenTest<Test>
P token_where(Test test) {
    return expr_of([test] { return expr::TokenPredicate<Test>(test); });
}

template <class Make>
P expr_of(Make make) {
    return P(std::make_shared<const detail::MadeNode<Make>>(std::move(make)));
}

template <class Value>
P rows(std::vector<std::pair<P, Value>> table) {
    return expr_of([table = std::move(table)] {
        expr::ExprMap<Value> map;
        for (const auto& [pattern, value] : table) map.insert(pattern.build(), value);
        return map;
    });
}

}  // namespace lexoran_core::linting::kit
