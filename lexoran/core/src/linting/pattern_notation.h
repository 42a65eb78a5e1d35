// A compact way to write a rule's pattern as the rule entries write it (A · B, ␣, {"a", "b"},
// (A | B), [A | B], A?, ¬A, ‹noun›), as a value that a table row can hold. A pattern is only a
// description: `build` turns it into the library's own expressions (sequences, word sets,
// first and longest matches, ...) when the rule is constructed, so matching keeps their exact
// semantics, without backtracking.
//
//     A · B           seq(A, B)              ␣  ␣?  ␣/-  -?     ws  opt_ws  ws_or_hyphen  opt_hyphen
//     "go"            "go"                   {"a", "b"}         word_set({"a", "b"})
//     phrase "a b"    phrase("a b")          words "a b"        words("a b")
//     (A | B)         any_of(A, B)           [A | B]            longest_of(A, B)
//     (A · B)?        opt(A, B)              A+  A*             one_or_more(A)  zero_or_more(A)
//     ¬A              unless(A)              ‹noun›             noun
//     ‹verb, not noun›  kind_is_but_is_not(&TokenKind::is_verb, &TokenKind::is_noun)
//     ‹start of chunk›  anchor_start         ‹end of chunk›     anchor_end
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/expr/expr_map.h"
#include "text/expr/expr_ptr.h"
#include "text/expr/sequence_expr.h"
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

class Pattern {
public:
    struct Node;

    // One word token with that text, ASCII A to Z compared without regard to case.
    Pattern(const char* word);       // NOLINT: implicit by design, so a word is written "go"
    Pattern(std::string_view word);  // NOLINT: implicit by design
    Pattern(Step step);              // NOLINT: implicit by design, so a step is written ws or noun
    // One token whose kind passes the test (`&TokenKind::is_noun`, or a rule's own function).
    Pattern(KindPredicate test);     // NOLINT: implicit by design
    Pattern(KindPredicate::Member test) : Pattern(KindPredicate(test)) {}  // NOLINT: implicit by design
    explicit Pattern(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    // The expression, built now; each call builds a new one (parts made `shared` excepted).
    expr::BoxedExpr build() const;
    // The same, appended to a sequence; a sequence appends its own steps, not itself nested.
    SequenceExpr append_to(SequenceExpr sequence) const;

private:
    std::shared_ptr<const Node> node_;
};

struct Pattern::Node {
    virtual ~Node() = default;
    virtual expr::BoxedExpr build() const = 0;
    virtual SequenceExpr append_to(SequenceExpr sequence) const { return std::move(sequence).then(build()); }
};

using PatternList = std::vector<Pattern>;

// ---- Composition.

// A · B · C: each part where the one before ended.
Pattern seq(PatternList parts);
template <class... Parts>
Pattern seq(Parts&&... parts) {
    return seq(PatternList{Pattern(std::forward<Parts>(parts))...});
}
// (A | B): the first alternative, in the order written, that matches.
Pattern any_of(PatternList alternatives);
template <class... Parts>
Pattern any_of(Parts&&... parts) {
    return any_of(PatternList{Pattern(std::forward<Parts>(parts))...});
}
// [A | B]: the longest alternative; of equally long ones the one written last.
Pattern longest_of(PatternList alternatives);
template <class... Parts>
Pattern longest_of(Parts&&... parts) {
    return longest_of(PatternList{Pattern(std::forward<Parts>(parts))...});
}
// Every part at the same cursor; the longest part's match.
Pattern all_of(PatternList parts);
template <class... Parts>
Pattern all_of(Parts&&... parts) {
    return all_of(PatternList{Pattern(std::forward<Parts>(parts))...});
}
// (A · B)?: the sequence of the parts, or an empty match.
Pattern opt(PatternList parts);
template <class... Parts>
Pattern opt(Parts&&... parts) {
    return opt(PatternList{Pattern(std::forward<Parts>(parts))...});
}
// (A · B)+ and (A · B)*: repeated greedily, never given back.
Pattern one_or_more(PatternList parts);
template <class... Parts>
Pattern one_or_more(Parts&&... parts) {
    return one_or_more(PatternList{Pattern(std::forward<Parts>(parts))...});
}
Pattern zero_or_more(PatternList parts);
template <class... Parts>
Pattern zero_or_more(Parts&&... parts) {
    return zero_or_more(PatternList{Pattern(std::forward<Parts>(parts))...});
}
// A, then further A's each after whitespace; the whitespace after the last is not taken.
Pattern zero_or_more_spaced(Pattern part);
// ¬(A · B): one token at which the sequence does not match.
Pattern unless(PatternList parts);
template <class... Parts>
Pattern unless(Parts&&... parts) {
    return unless(PatternList{Pattern(std::forward<Parts>(parts))...});
}
// The pattern, only at a cursor where the other does not match (`but_not`).
Pattern but_not(Pattern pattern, Pattern condition);
// The first part's match narrowed to the first match of each further part inside it.
Pattern filter(PatternList parts);
// Built once, when first built, and then the same expression wherever the pattern is used.
Pattern shared(Pattern pattern);

// ---- Words.

// {"a", "b"}: one word token equal to one of the words (typographic apostrophes, quotes and
// dashes read as plain ones, ASCII case ignored).
Pattern word_set(std::initializer_list<std::string_view> words);
Pattern word_set(std::span<const std::string_view> words);
// words "a b c": the words with whitespace between them.
Pattern words(std::string_view space_separated);
// phrase "a b c": the tokens of the text, whitespace as whitespace runs, punctuation as itself.
Pattern phrase(std::string_view text);
// The word with exactly these characters, letter case included.
Pattern exact(std::string_view word);
// The word in any ASCII case, written all lower case, all capitals or capitalised.
Pattern unmixed(std::string_view word);
// Any token that is not a word, or a word none of the listed ones.
Pattern word_except(WordList words);
// A word derived from the base word (its inflections), the base word included.
Pattern derived_from(std::string_view word);
// A word with metadata whose part-of-speech tag is one of these.
Pattern upos(std::initializer_list<UPOS> tags);

// ---- One token by its kind (the `then_kind_*` family of the sequence builders).

Pattern kind_any(KindPredicates tests);
Pattern kind_both(KindPredicate a, KindPredicate b);
Pattern kind_either(KindPredicate a, KindPredicate b);
Pattern kind_is_but_is_not(KindPredicate a, KindPredicate b);
Pattern kind_both_but_not(KindPredicate a, KindPredicate b, KindPredicate c);
Pattern kind_any_but_not(KindPredicates tests, KindPredicate b);
Pattern kind_is_but_isnt_any_of(KindPredicate a, KindPredicates tests);
Pattern kind_except(KindPredicate a, WordList words);
Pattern kind_is_but_is_not_except(KindPredicate a, KindPredicate b, WordList words);
Pattern kind_is_but_isnt_any_of_except(KindPredicate a, KindPredicates tests, WordList words);
Pattern kind_any_or_words(KindPredicates tests, WordList words);

// A rule's own one-token test of the token and the source characters.
template <class Test>
    requires expr::TokenTest<Test>
Pattern token_where(Test test);

// A rule's own expression, made by `make` whenever the pattern is built.
template <class Make>
Pattern expr_of(Make make);

// A table of (pattern, value) rows (`ExprMap`): it matches as the first row that matches at the
// cursor does; the rule reads that row's value again from the match (`Match::row_value`).
template <class Value>
Pattern rows(std::vector<std::pair<Pattern, Value>> table);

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
struct MadeNode final : Pattern::Node {
    explicit MadeNode(Make m) : make(std::move(m)) {}
    expr::BoxedExpr build() const override { return expr::boxed(make()); }
    Make make;
};
}  // namespace detail

template <class Test>
    requires expr::TokenTest<Test>
Pattern token_where(Test test) {
    return expr_of([test] { return expr::TokenPredicate<Test>(test); });
}

template <class Make>
Pattern expr_of(Make make) {
    return Pattern(std::make_shared<const detail::MadeNode<Make>>(std::move(make)));
}

template <class Value>
Pattern rows(std::vector<std::pair<Pattern, Value>> table) {
    return expr_of([table = std::move(table)] {
        expr::ExprMap<Value> map;
        for (const auto& [pattern, value] : table) map.insert(pattern.build(), value);
        return map;
    });
}

}  // namespace lexoran_core::linting::kit
