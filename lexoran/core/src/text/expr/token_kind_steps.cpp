// The one-token steps that test a token's kind, its word metadata and its text. Kind tests run
// first; the token's text is read only when they have passed and a word list is given.
#include <algorithm>

#include "text/char_ext.h"
#include "text/expr/sequence_expr.h"
#include "text/utf8_text.h"

namespace lexoran_core::expr {

// Delegates to the span constructor, which copies the words out while the initializer list is
// still alive.
WordList::WordList(std::initializer_list<std::string_view> words)
    : WordList(std::span<const std::string_view>(words.begin(), words.size())) {}

WordList::WordList(std::span<const std::string_view> words) {
    words_.reserve(words.size());
    // Decoding happens once, when a rule is built, so a test at match time compares code points
    // directly. The list owns its decoded words and does not depend on the caller's views
    // afterwards.
    for (auto word : words) words_.push_back(decode_utf8_lossy(word));
}

bool WordList::contains_text(std::u32string_view text) const {
    return std::any_of(words_.begin(), words_.end(), [&](const std::u32string& word) {
        // The length check must come first: std::equal is given no end for the listed word and
        // would read past a shorter one. It also rules out prefix matches, so "time" does not
        // match "times". Only the text side is lowered: "TIME" matches a listed "time", but
        // "École" does not match a listed "école", because the accented capital is not ASCII.
        return word.size() == text.size() &&
               std::equal(text.begin(), text.end(), word.begin(), [](char32_t t, char32_t w) { return ascii_lower(t) == w; });
    });
}

namespace {

// With an empty list this is false. Steps that require a test to hold then match nothing, while
// steps that negate the result exclude nothing.
bool any_holds(const KindPredicates& tests, const TokenKind& kind) {
    return std::any_of(tests.begin(), tests.end(), [&](const KindPredicate& test) { return test(kind); });
}

// An empty list answers false before the token's text is fetched, so an exception list without
// words leaves the decision to the kind tests.
bool text_listed(const WordList& words, const Token& token, std::u32string_view source) {
    return !words.empty() && words.contains_text(token.get_ch(source));
}

// Tests of metadata that TokenKind has no predicate for; each fails for a token without metadata.
template <class Test>
bool with_metadata(const TokenKind& kind, Test test) {
    // The pointer is checked before the test receives a reference, so the tests below can use the
    // metadata freely and need to check only its parts, such as the noun or the pronoun.
    const auto* m = kind.metadata();
    return m && test(*m);
}

bool is_singular_noun(const TokenKind& k) {
    return with_metadata(k, [](const DictWordMetadata& m) {
        // A noun fails only when it is marked plural and not marked singular. One with neither
        // mark passes, and so does one marked as both.
        return m.noun && (m.noun->is_singular == true || m.noun->is_plural != true);
    });
}
bool is_mass_noun_only(const TokenKind& k) {
    return with_metadata(k, [](const DictWordMetadata& m) {
        // A noun marked both mass and countable is refused; one marked mass with no countable mark
        // passes.
        return m.noun && m.noun->is_mass == true && m.noun->is_countable != true;
    });
}
bool is_possessive_nominal(const TokenKind& k) {
    return with_metadata(k, [](const DictWordMetadata& m) {
        // Either part is enough, so a word without a noun part can still pass through its
        // determiner part.
        return (m.noun && m.noun->is_possessive == true) || (m.determiner && m.determiner->is_possessive == true);
    });
}
bool is_first_person_plural_pronoun(const TokenKind& k) {
    return with_metadata(k, [](const DictWordMetadata& m) {
        // The plural mark has to be present here: a first-person pronoun with no number recorded
        // fails, unlike a noun without number marks in is_singular_noun.
        return m.pronoun && m.pronoun->person == Person::First && m.pronoun->is_plural == true;
    });
}
bool is_positive_adjective(const TokenKind& k) {
    return with_metadata(k, [](const DictWordMetadata& m) {
        // An adjective with no degree recorded counts as positive. The superlative test below
        // needs the degree spelled out, so such an adjective passes here and fails there.
        return m.adjective && (!m.adjective->degree || m.adjective->degree == Degree::Positive);
    });
}
bool is_superlative_adjective(const TokenKind& k) {
    return with_metadata(k, [](const DictWordMetadata& m) {
        return m.adjective && m.adjective->degree == Degree::Superlative;
    });
}
bool is_frequency_adverb(const TokenKind& k) {
    // The metadata answers this itself; the wrapper adds the check for tokens that have none.
    return with_metadata(k, [](const DictWordMetadata& m) { return m.is_frequency_adverb(); });
}
bool is_non_quantifier_determiner(const TokenKind& k) {
    return with_metadata(k, [](const DictWordMetadata& m) { return m.is_non_quantifier_determiner(); });
}
bool is_swear(const TokenKind& k) {
    // A word whose mark is not set counts as no swear word.
    return with_metadata(k, [](const DictWordMetadata& m) { return m.swear == true; });
}

// KindPredicate accepts a member function without parameters or a plain function over a token
// kind. is_punctuation_kind needs an argument, so each mark gets a small function of its own.
bool is_period(const TokenKind& k) { return k.is_punctuation_kind(Punctuation::Period); }
bool is_semicolon(const TokenKind& k) { return k.is_punctuation_kind(Punctuation::Semicolon); }
bool is_slash(const TokenKind& k) { return k.is_punctuation_kind(Punctuation::Slash); }
bool is_plus(const TokenKind& k) { return k.is_punctuation_kind(Punctuation::Plus); }
bool is_hyphen(const TokenKind& k) { return k.is_punctuation_kind(Punctuation::Hyphen); }
bool is_backtick(const TokenKind& k) { return k.is_punctuation_kind(Punctuation::GraveAccent); }
bool is_acute(const TokenKind& k) { return k.is_punctuation_kind(Punctuation::AcuteAccent); }
bool is_degree_sign(const TokenKind& k) { return k.is_punctuation_kind(Punctuation::Degree); }
bool is_cardinal_number(const TokenKind& k) {
    // A token that is no number yields null and fails before the suffix is looked at.
    const auto* number = k.as_number();
    return number && !number->suffix;
}

// One token for which the kind test holds.
SequenceExpr append_kind_test(SequenceExpr sequence, KindPredicate test) {
    // The predicate is captured by value, so the step stays usable after this call returns. The
    // source text is ignored because the kind alone decides.
    return std::move(sequence).then([test](const Token& token, std::u32string_view) { return test(token.kind); });
}

SequenceExpr append_repeated(SequenceExpr sequence, KindPredicate test) {
    // The whole run is one step: three hyphen tokens in a row give one window of three, and the
    // first token that fails the test ends it. Since the run takes every matching token, a
    // following step that needs another token of the same kind at that place fails.
    return std::move(sequence).then_one_or_more(
        [test](const Token& token, std::u32string_view) { return test(token.kind); });
}

}  // namespace

SequenceExpr SequenceExpr::then_kind_where(KindPredicate test) && { return append_kind_test(std::move(*this), test); }

SequenceExpr SequenceExpr::then_kind_any(KindPredicates tests) && {
    // The list is moved into the lambda, so the step owns its predicates and the caller need not
    // keep them.
    return std::move(*this).then(
        [tests = std::move(tests)](const Token& token, std::u32string_view) { return any_holds(tests, token.kind); });
}

SequenceExpr SequenceExpr::then_kind_both(KindPredicate a, KindPredicate b) && {
    // The second predicate is asked only when the first holds, so putting the rarer kind first
    // saves calls.
    return std::move(*this).then(
        [a, b](const Token& token, std::u32string_view) { return a(token.kind) && b(token.kind); });
}

SequenceExpr SequenceExpr::then_kind_either(KindPredicate a, KindPredicate b) && {
    return std::move(*this).then(
        [a, b](const Token& token, std::u32string_view) { return a(token.kind) || b(token.kind); });
}

SequenceExpr SequenceExpr::then_kind_is_but_is_not(KindPredicate a, KindPredicate b) && {
    // One word's metadata can hold several parts at once, for instance noun and adjective.
    // Excluding a kind therefore also drops ambiguous words: noun but not adjective refuses a word
    // that is listed as both.
    return std::move(*this).then(
        [a, b](const Token& token, std::u32string_view) { return a(token.kind) && !b(token.kind); });
}

SequenceExpr SequenceExpr::then_kind_both_but_not(KindPredicate a, KindPredicate b, KindPredicate c) && {
    return std::move(*this).then([a, b, c](const Token& token, std::u32string_view) {
        // All three tests look at the same token, so this asks for a word that carries two kinds
        // at once, not for two tokens in a row.
        return a(token.kind) && b(token.kind) && !c(token.kind);
    });
}

SequenceExpr SequenceExpr::then_kind_any_but_not(KindPredicates tests, KindPredicate b) && {
    return std::move(*this).then([tests = std::move(tests), b](const Token& token, std::u32string_view) {
        // The exclusion outweighs the list: a token that satisfies several listed tests is still
        // refused when b holds. With an empty list the step matches nothing, whatever b says.
        return any_holds(tests, token.kind) && !b(token.kind);
    });
}

SequenceExpr SequenceExpr::then_kind_is_but_isnt_any_of(KindPredicate a, KindPredicates tests) && {
    return std::move(*this).then([a, tests = std::move(tests)](const Token& token, std::u32string_view) {
        // A single listed test that holds is enough to refuse the token.
        return a(token.kind) && !any_holds(tests, token.kind);
    });
}

SequenceExpr SequenceExpr::then_kind_except(KindPredicate a, WordList words) && {
    return std::move(*this).then([a, words = std::move(words)](const Token& token, std::u32string_view source) {
        // The list compares the token's whole text. For nouns except "time", the token "Time" is
        // refused, while "times" is still accepted if it is a noun.
        return a(token.kind) && !text_listed(words, token, source);
    });
}

SequenceExpr SequenceExpr::then_kind_is_but_is_not_except(KindPredicate a, KindPredicate b, WordList words) && {
    return std::move(*this).then([a, b, words = std::move(words)](const Token& token, std::u32string_view source) {
        // The word list narrows the match further; it does not let back in a token that b has
        // refused. A listed word is refused even when both kind tests would accept it.
        return a(token.kind) && !b(token.kind) && !text_listed(words, token, source);
    });
}

SequenceExpr SequenceExpr::then_kind_is_but_isnt_any_of_except(KindPredicate a, KindPredicates tests,
                                                               WordList words) && {
    return std::move(*this).then(
        [a, tests = std::move(tests), words = std::move(words)](const Token& token, std::u32string_view source) {
            // The token has to pass three filters: a holds, none of the tests holds, and its text
            // is not listed. With both lists empty, a alone decides.
            return a(token.kind) && !any_holds(tests, token.kind) && !text_listed(words, token, source);
        });
}

SequenceExpr SequenceExpr::then_kind_any_or_words(KindPredicates tests, WordList words) && {
    return std::move(*this).then(
        [tests = std::move(tests), words = std::move(words)](const Token& token, std::u32string_view source) {
            // Here the words widen the match instead of narrowing it: a listed word is accepted
            // although no predicate holds, and the text is compared only in that case. With both
            // lists empty the step matches nothing.
            return any_holds(tests, token.kind) || text_listed(words, token, source);
        });
}

SequenceExpr SequenceExpr::then_word_except(WordList words) && {
    return std::move(*this).then([words = std::move(words)](const Token& token, std::u32string_view source) {
        // Tokens that are not words pass, whitespace and punctuation included. With "the" listed,
        // "cat" and a space pass and "The" fails; with an empty list any token passes. Put an
        // explicit whitespace step in front when a word is expected after a space, or this step
        // takes the space itself.
        return !token.kind.is_word() || !text_listed(words, token, source);
    });
}

// The steps from here to then_cardinal_number each append one test of one token. Pointers to
// TokenKind members and the local functions above both convert implicitly to KindPredicate.
SequenceExpr SequenceExpr::then_any_word() && { return append_kind_test(std::move(*this), &TokenKind::is_word); }
SequenceExpr SequenceExpr::then_oov() && { return append_kind_test(std::move(*this), &TokenKind::is_oov); }
SequenceExpr SequenceExpr::then_noun() && { return append_kind_test(std::move(*this), &TokenKind::is_noun); }
SequenceExpr SequenceExpr::then_proper_noun() && {
    return append_kind_test(std::move(*this), &TokenKind::is_proper_noun);
}
SequenceExpr SequenceExpr::then_plural_noun() && {
    return append_kind_test(std::move(*this), &TokenKind::is_plural_noun);
}
// Uses the local test, so nouns without any number mark are accepted too.
SequenceExpr SequenceExpr::then_singular_noun() && { return append_kind_test(std::move(*this), is_singular_noun); }
SequenceExpr SequenceExpr::then_mass_noun_only() && { return append_kind_test(std::move(*this), is_mass_noun_only); }
SequenceExpr SequenceExpr::then_nominal() && { return append_kind_test(std::move(*this), &TokenKind::is_nominal); }
SequenceExpr SequenceExpr::then_plural_nominal() && {
    return append_kind_test(std::move(*this), &TokenKind::is_plural_nominal);
}
// Wider than a test for possessive determiners alone, since a possessive noun also matches.
SequenceExpr SequenceExpr::then_possessive_nominal() && {
    return append_kind_test(std::move(*this), is_possessive_nominal);
}
SequenceExpr SequenceExpr::then_pronoun() && { return append_kind_test(std::move(*this), &TokenKind::is_pronoun); }
SequenceExpr SequenceExpr::then_personal_pronoun() && {
    return append_kind_test(std::move(*this), &TokenKind::is_personal_pronoun);
}
SequenceExpr SequenceExpr::then_subject_pronoun() && {
    return append_kind_test(std::move(*this), &TokenKind::is_subject_pronoun);
}
SequenceExpr SequenceExpr::then_object_pronoun() && {
    return append_kind_test(std::move(*this), &TokenKind::is_object_pronoun);
}
SequenceExpr SequenceExpr::then_first_person_plural_pronoun() && {
    return append_kind_test(std::move(*this), is_first_person_plural_pronoun);
}
SequenceExpr SequenceExpr::then_third_person_plural_pronoun() && {
    return append_kind_test(std::move(*this), &TokenKind::is_third_person_plural_pronoun);
}
SequenceExpr SequenceExpr::then_third_person_singular_pronoun() && {
    return append_kind_test(std::move(*this), &TokenKind::is_third_person_singular_pronoun);
}
SequenceExpr SequenceExpr::then_verb() && { return append_kind_test(std::move(*this), &TokenKind::is_verb); }
SequenceExpr SequenceExpr::then_auxiliary_verb() && {
    return append_kind_test(std::move(*this), &TokenKind::is_auxiliary_verb);
}
SequenceExpr SequenceExpr::then_verb_lemma() && { return append_kind_test(std::move(*this), &TokenKind::is_verb_lemma); }
SequenceExpr SequenceExpr::then_verb_progressive_form() && {
    return append_kind_test(std::move(*this), &TokenKind::is_verb_progressive_form);
}
SequenceExpr SequenceExpr::then_verb_simple_past_form() && {
    return append_kind_test(std::move(*this), &TokenKind::is_verb_simple_past_form);
}
SequenceExpr SequenceExpr::then_verb_past_participle_form() && {
    return append_kind_test(std::move(*this), &TokenKind::is_verb_past_participle_form);
}
SequenceExpr SequenceExpr::then_verb_third_person_singular_present_form() && {
    return append_kind_test(std::move(*this), &TokenKind::is_verb_third_person_singular_present_form);
}
// Also takes adjectives whose degree is not recorded, so it suits a rule that wants the plain
// form.
SequenceExpr SequenceExpr::then_positive_adjective() && {
    return append_kind_test(std::move(*this), is_positive_adjective);
}
SequenceExpr SequenceExpr::then_comparative_adjective() && {
    return append_kind_test(std::move(*this), &TokenKind::is_comparative_adjective);
}
SequenceExpr SequenceExpr::then_superlative_adjective() && {
    return append_kind_test(std::move(*this), is_superlative_adjective);
}
SequenceExpr SequenceExpr::then_adverb() && { return append_kind_test(std::move(*this), &TokenKind::is_adverb); }
SequenceExpr SequenceExpr::then_degree_adverb() && {
    return append_kind_test(std::move(*this), &TokenKind::is_degree_adverb);
}
SequenceExpr SequenceExpr::then_frequency_adverb() && { return append_kind_test(std::move(*this), is_frequency_adverb); }
SequenceExpr SequenceExpr::then_determiner() && { return append_kind_test(std::move(*this), &TokenKind::is_determiner); }
SequenceExpr SequenceExpr::then_quantifier() && { return append_kind_test(std::move(*this), &TokenKind::is_quantifier); }
SequenceExpr SequenceExpr::then_non_quantifier_determiner() && {
    return append_kind_test(std::move(*this), is_non_quantifier_determiner);
}
SequenceExpr SequenceExpr::then_possessive_determiner() && {
    return append_kind_test(std::move(*this), &TokenKind::is_possessive_determiner);
}
SequenceExpr SequenceExpr::then_conjunction() && {
    return append_kind_test(std::move(*this), &TokenKind::is_conjunction);
}
SequenceExpr SequenceExpr::then_preposition() && {
    return append_kind_test(std::move(*this), &TokenKind::is_preposition);
}
SequenceExpr SequenceExpr::then_swear() && { return append_kind_test(std::move(*this), is_swear); }

SequenceExpr SequenceExpr::then_punctuation() && {
    return append_kind_test(std::move(*this), &TokenKind::is_punctuation);
}
SequenceExpr SequenceExpr::then_comma() && { return append_kind_test(std::move(*this), &TokenKind::is_comma); }
SequenceExpr SequenceExpr::then_period() && { return append_kind_test(std::move(*this), is_period); }
SequenceExpr SequenceExpr::then_semicolon() && { return append_kind_test(std::move(*this), is_semicolon); }
SequenceExpr SequenceExpr::then_slash() && { return append_kind_test(std::move(*this), is_slash); }
SequenceExpr SequenceExpr::then_plus() && { return append_kind_test(std::move(*this), is_plus); }
SequenceExpr SequenceExpr::then_apostrophe() && {
    return append_kind_test(std::move(*this), &TokenKind::is_apostrophe);
}
SequenceExpr SequenceExpr::then_quote() && { return append_kind_test(std::move(*this), &TokenKind::is_quote); }
SequenceExpr SequenceExpr::then_backtick() && { return append_kind_test(std::move(*this), is_backtick); }
SequenceExpr SequenceExpr::then_acute() && { return append_kind_test(std::move(*this), is_acute); }
SequenceExpr SequenceExpr::then_degree() && { return append_kind_test(std::move(*this), is_degree_sign); }
SequenceExpr SequenceExpr::then_sentence_terminator() && {
    return append_kind_test(std::move(*this), &TokenKind::is_sentence_terminator);
}
SequenceExpr SequenceExpr::then_number() && { return append_kind_test(std::move(*this), &TokenKind::is_number); }
// Narrower than a plain number test: the suffix must be absent.
SequenceExpr SequenceExpr::then_cardinal_number() && { return append_kind_test(std::move(*this), is_cardinal_number); }

// Whitespace is a token of its own, so in "very quickly" the run ends at the space after one
// adverb. For words separated by spaces, then_zero_or_more_spaced takes the whole group.
SequenceExpr SequenceExpr::then_one_or_more_adverbs() && {
    return append_repeated(std::move(*this), &TokenKind::is_adverb);
}
SequenceExpr SequenceExpr::then_one_or_more_adjectives() && {
    return append_repeated(std::move(*this), &TokenKind::is_adjective);
}
SequenceExpr SequenceExpr::then_one_or_more_hyphens() && { return append_repeated(std::move(*this), is_hyphen); }

SequenceExpr SequenceExpr::then_optional_comma() && {
    // The comma test is built on a fresh sequence because then_optional needs a complete
    // expression to wrap. Without a comma the step matches empty, and the next step runs on the
    // same token.
    return std::move(*this).then_optional(SequenceExpr().then_comma());
}

SequenceExpr SequenceExpr::then_hyphen() && { return append_kind_test(std::move(*this), is_hyphen); }

SequenceExpr SequenceExpr::then_optional_hyphen() && {
    // A missing hyphen cannot make the sequence fail; a present one is consumed, and only one, so
    // a second hyphen is left for the next step.
    return std::move(*this).then_optional(SequenceExpr().then_hyphen());
}

SequenceExpr SequenceExpr::then_whitespace_or_hyphen() && {
    // The first alternative that matches wins, and a token cannot be both whitespace and a hyphen,
    // so the order does not change the result. For a space, a hyphen and a space, the step takes
    // only the first space and leaves the hyphen to the next step.
    return std::move(*this).then_any_of(SequenceExpr().then_whitespace(), SequenceExpr().then_hyphen());
}

}  // namespace lexoran_core::expr
