// Modal verb rules.
#include "rules/grammar/modals.h"

#include <string>

#include "common/utf8.h"
#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/patterns/nominal_phrase.h"

namespace lexoran_core::linting::modals {

using namespace kit;

namespace {

// "can of" and "May of" are a can and a month.
const Pattern kModalThenOf = shared(but_not(seq(modal, ws, "of"), any_of("can", exact("May"))));
// "I might of": "great might of" and "the might of" are the noun.
const Pattern kWordMightOf = shared(seq(any_word, ws, "might", ws, "of"));

std::optional<Lint> modal_of_lint(const Match& m) {
    // "so may of us": "many of" with a letter dropped, which another rule corrects.
    if (m.followed_by_word([](const Token& t, std::u32string_view) { return t.kind.is_pronoun() || t.kind.is_determiner(); })) {
        return std::nullopt;
    }
    std::size_t modal = 0;
    if (m.size() == 5) {
        // "could of course" also has five tokens, but the last is "course", and there "of" is
        // right.
        if (m.is(4, "course") || m.text(4) != U"of") return std::nullopt;
        const DictWordMetadata* first = m[0].kind.metadata();
        if (first && (first->is_adjective() || first->is_determiner())) return std::nullopt;
        // Tokens 0 and 1 are the word before and a space, so the modal stands at 2.
        modal = 2;
    } else if (m.size() != 3) {
        return std::nullopt;
    }
    const TokenRange span = tokens(static_cast<int>(modal), static_cast<int>(modal) + 2);
    std::u32string fixed = std::u32string(m.text(modal)) + U" have";
    return m.lint(span, {Suggestion::replace_with_match_case(std::move(fixed), m.text(span))});
}

// An adjective that is also a verb ("will ready", "will go") is read as the tagger reads it.
bool adjective_reading(const Match& m) {
    // The adjective is the last token of the kModalBeAdjective pattern.
    const Token& word = m[m.size() - 1];
    // A word that is no base form of a verb cannot be the verb that the modal calls for, so the
    // adjective reading stands.
    if (!word.kind.is_verb_lemma()) return true;
    const DictWordMetadata* meta = word.kind.metadata();
    // A word without an entry or with another tag counts as the verb, and no "be" is suggested.
    return meta && meta->pos_tag == UPOS::ADJ;
}

// Decides whether "be" is really missing after the pattern has matched a modal and an adjective.
// Each test looks for a sign that the word is a verb or belongs to what follows; the lint stands
// only if none is found.
bool modal_be_adjective_accepts(const Match& m) {
    if (!adjective_reading(m)) return false;
    // "will complete the upgrade", "can open it", "can present notifications", "will open at the
    // bottom", "can approximate how": a verb with its object, its preposition or its clause;
    // "will later be": the word qualifies the verb after it.
    const bool also_verb = m[m.size() - 1].kind.is_verb();
    if (m.followed_by_word([&](const Token& t, std::u32string_view source) {
            const bool object = t.kind.is_determiner() || t.kind.is_pronoun() || t.kind.is_adjective() ||
                                t.kind.is_noun() || t.kind.is_oov() || t.kind.is_preposition() ||
                                eq_any_ignore_ascii_case_str(t.get_ch(source), {"how", "what", "whether", "why"});
            // Two cases: a word that may be a verb is followed by something that can be its
            // object, or the next word is purely a verb, like "be" in "will later be". A next word
            // that may also be a noun or adjective does not count as purely a verb.
            return (also_verb && object) || (t.kind.is_verb() && !t.kind.is_noun() && !t.kind.is_adjective());
        })) {
        return false;
    }
    if (m.followed_by_word(
            [&](const Token& t, std::u32string_view source) {
                // The shared predicate gets the matched tokens along with the next word, so it can
                // judge the two together.
                return context_predicates::modal_be_adjective_follower(m.tokens, t, source);
            })) {
        return false;
    }
    // "would short-circuit".
    return !(m.context && !m.context->after.empty() && m.context->after[0].kind.is_punctuation_kind(Punctuation::Hyphen));
}

// It cannot be told which modal was meant, so both are offered, each replacing the whole match.
// "might could" gives "might" first and then "could".
std::optional<Lint> double_modal_lint(const Match& m) {
    return m.lint(whole, {Suggestion::replace_with(std::u32string(m.text(0))),
                          Suggestion::replace_with(std::u32string(m.text(m.size() - 1)))});
}

bool starts_with_any(std::u32string_view text, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view prefix : prefixes) {
        if (starts_with_ignore_ascii_case_str(text, prefix)) return true;
    }
    return false;
}

// The noun phrase after "if" may have any length, so the auxiliary is found by counting from the
// end. The participle is at n - 1 and a space before it, which puts the last word of the auxiliary
// at n - 3.
std::optional<Lint> if_wouldve_lint(const Match& m) {
    const std::size_t n = m.size();
    // Steps of two go from word to word over the spaces. The bound p >= 2 keeps p - 2 a valid
    // index and the unsigned subtraction from wrapping; with fewer than three tokens p starts at 0
    // and the loop does not run.
    for (std::size_t p = n >= 3 ? n - 3 : 0; p >= 2 && p < n; p -= 2) {
        std::u32string_view t2 = m.text(p);
        std::u32string_view t1 = m.text(p - 2);
        std::optional<TokenRange> target;
        if (ends_with_ignore_ascii_case_str(t2, "ve")) {
            // The one-word form. "if she would've gone" has seven tokens, so p is 4, and the token
            // "would've" alone becomes "had".
            if (starts_with_any(t2, {"would", "had"})) {
                target = token(static_cast<int>(p));
            } else if (starts_with_any(t1, {"would", "had"})) {
                // The two-word form. "if she would have gone" has nine tokens: p is 6 at "have",
                // "would" is at 4, and tokens 4 to 6 become "had".
                target = tokens(static_cast<int>(p) - 2, static_cast<int>(p));
            }
        } else if (ends_with_ignore_ascii_case_str(t2, "of") && starts_with_any(t1, {"would", "had"})) {
            // Here "of" stands for "have", as in "if she would of gone", and both words are
            // replaced together.
            target = tokens(static_cast<int>(p) - 2, static_cast<int>(p));
        }
        if (target) return m.lint(*target, {Suggestion::replace_with_match_case_str("had", m.text(*target))});
    }
    return std::nullopt;
}

// Moves "never" to the front and keeps the form of the auxiliary. "could have never" becomes
// "never could have", and "could've never" becomes "never could've".
std::optional<Lint> would_never_have_lint(const Match& m) {
    std::u32string first = to_lower(m.text(0)).into_owned();
    // "could" and "would" have five letters, so no shorter token can start with either.
    if (common::utf8::encode(first).size() < 5) return std::nullopt;
    std::u32string_view modal;
    if (first.starts_with(U"could")) {
        modal = U"could";
    } else if (first.starts_with(U"would")) {
        modal = U"would";
    } else {
        return std::nullopt;
    }
    // The first token tells whether the text was contracted. "couldve" ends in "ve" as well, so it
    // comes out with its apostrophe, as "never could've".
    std::u32string replacement = U"never " + std::u32string(modal) + (first.ends_with(U"ve") ? U"'ve" : U" have");
    // The end is counted from the back: -1 is the verb, -2 the space, -3 "never". One range thus
    // fits both "could've never guessed" with five tokens and "could have never guessed" with
    // seven, and leaves the verb alone.
    auto lint = m.lint(tokens(0, -3), {Suggestion::replace_with_match_case(replacement, m.text(0))});
    // The message quotes the replacement, so it is set here and the row has none.
    if (lint) lint->message = "For a more standard style, consider using `" + common::utf8::encode(replacement) + "`.";
    return lint;
}

}  // namespace

// The alternatives ending in "course", and the one with "the" or "a" before "will", are there to
// win as the longest match, so that modal_of_lint can reject them. Without them the shorter "could
// of" inside "could of course" would be reported.
const RuleRow kModalOf{
    .name = "ModalOf",
    .pattern = longest_of(seq(kWordMightOf, ws, "course"), seq(kModalThenOf, ws, "course"), kWordMightOf,
                          seq(word_set({"the", "a"}), ws, "will", ws, "of"), kModalThenOf),
    .reads_context = true,
    .make = modal_of_lint,
    .kind = LintKind::WordChoice,
    .priority = 126,
    .message = "Use `have` rather than `of` here.",
    .description = "Detects `of` mistakenly used with `would`, `could`, `should`, etc.",
    .examples = {{"I may of gone.", "I may have gone."}},
    .allows = {"a can of soup", "the might of Rome"},
};

// Both alternatives put "seen" at token 2, so one span serves with or without the adverb. "might
// have seen" does not match, because "seen" must follow the modal directly.
const RuleRow kModalSeem{
    .name = "ModalSeem",
    .pattern = any_of(seq(modal, ws, "seen", ws, KindPredicate(&TokenKind::is_adjective)),
                      seq(modal, ws, "seen", ws, adverb, ws, KindPredicate(&TokenKind::is_adjective))),
    .span = token(2),
    .suggestions = {replace("seem"), replace("be")},
    .kind = LintKind::Grammar,
    .priority = 32,
    .message = "Swap `seen` for a linking verb when it follows a modal before an adjective.",
    .description = "Detects modal verbs followed by `seen` before adjectives and suggests `seem` or `be`.",
    .examples = {{"It might seen strange.", "It might seem strange."}},
    .allows = {"It might have seen strange things."},
};

// The span is the modal alone and the suggestion adds " be" after it, so the adjective stays as
// written. The adjective must have no adverb, preposition, determiner or pronoun reading, which
// drops many words that commonly follow a modal for other reasons.
const RuleRow kModalBeAdjective{
    .name = "ModalBeAdjective",
    .pattern = seq(modal, ws,
                   kind_is_but_isnt_any_of_except(&TokenKind::is_adjective,
                                                  {&TokenKind::is_adverb, &TokenKind::is_preposition,
                                                   &TokenKind::is_determiner, &TokenKind::is_pronoun},
                                                  WordList({"backup", "likely", "way"}))),
    .reads_context = true,
    .accept = modal_be_adjective_accepts,
    .span = token(0),
    .suggestions = {insert_after(" be")},
    .kind = LintKind::Miscellaneous,
    .priority = 127,
    .message = "You may be missing the word `be` between this modal verb and adjective.",
    .description = "Looks for `be` missing between a modal verb and adjective.",
    .examples = {{"We will ready.", "We will be ready."}},
    .allows = {"It builds a mirror which will later be given to others.",
               "The keyboard will open at the bottom, and you can approximate how it looks.",
               "Applications can present messages to you."},
};

// The modals must be next to each other with only a space between them. Token 0 and the last token
// are then the two that double_modal_lint offers.
const RuleRow kDoubleModal{
    .name = "DoubleModal",
    .pattern = seq(modal, ws, modal),
    .make = double_modal_lint,
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "Two modal verbs in a row are rarely grammatical; remove one.",
    .description = "Two modal verbs in a row are rarely grammatical; remove one of them.",
    .examples = {{"We might could go.", "We might go."}},
    .allows = {"We could go."},
};

// A verb before the pronoun is a phrasal verb: "made it out to be".
const RuleRow kOughtToBe{
    .name = "OughtToBe",
    .pattern = rows<TokenRange>({
        {seq(kind_is_but_is_not(&TokenKind::is_word, &TokenKind::is_verb), ws, pronoun, ws, phrase("out to be")),
         token(4)},
        {seq(anchor_start, pronoun, ws, phrase("out to be")), token(2)},
        {seq(punctuation, ws, pronoun, ws, phrase("out to be")), token(4)},
    }),
    .span = row_range,
    .suggestions = {replace("ought")},
    .kind = LintKind::Eggcorn,
    .priority = 31,
    .message = "Did you mean `ought to be` (expressing expectation or obligation)?",
    .description = "Detects the mistaken `out to be` and suggests `ought to be`, while ignoring legitimate "
                   "phrasal-verb uses such as `turn out to be` and `make it out to be`.",
    .examples = {{"He out to be here.", "He ought to be here."}},
    .allows = {"it turned out to be easy"},
};

// The participle is matched though it is not replaced. It keeps out "if he would have a car",
// where "have" is the main verb. if_wouldve_lint counts back from it, so the pattern must go on
// ending in a space and one word.
const RuleRow kIfWouldve{
    .name = "IfWouldve",
    .pattern = seq("if", ws, expr_of([] { return patterns::NominalPhrase(); }), ws,
                   any_of(seq(word_set({"would", "had"}), ws, word_set({"have", "of"})),
                          word_set({"would've", "wouldve", "had've", "hadve"})),
                   ws, verb_past_participle_form),
    .make = if_wouldve_lint,
    .kind = LintKind::Nonstandard,
    .priority = 127,
    .message = "If this is counterfactual or hypothetical, use `had` after `if` rather than `would have` or `had "
               "have`.",
    .description = "Corrects `if I would've done` etc. to `if I had done` etc.",
    .examples = {{"if she would've gone", "if she had gone"}},
    .allows = {"if she had gone"},
};

// "would never have" and "could never have" are standard English.
const RuleRow kWouldNeverHave{
    .name = "WouldNeverHave",
    .pattern = seq(any_of(phrase("could have never"), phrase("could've never"), phrase("couldve never"),
                          phrase("would have never"), phrase("would've never"), phrase("wouldve never")),
                   ws, verb),
    .make = would_never_have_lint,
    .kind = LintKind::Style,
    .priority = 127,
    .description = "Corrects `would/could have never` to `never would/could have`.",
    .examples = {{"I could've never guessed.", "I never could've guessed."}},
    .allows = {"I could never have guessed."},
};

}  // namespace lexoran_core::linting::modals

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> modals_rules() {
    // The array is static because the caller gets only a span over it. A new row in this file has
    // no effect in the curated set until it is listed here.
    static const Rule rules[] = {
        chunk("grammar", modals::kDoubleModal),
        chunk("grammar", modals::kIfWouldve),
        chunk("grammar", modals::kModalBeAdjective),
        chunk("grammar", modals::kModalOf),
        chunk("grammar", modals::kModalSeem),
        chunk("grammar", modals::kOughtToBe),
        chunk("grammar", modals::kWouldNeverHave),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
