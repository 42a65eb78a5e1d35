// Nouns used as verbs: the rows and the hooks that choose the agreeing form.
#include "rules/grammar/nouns_as_verbs.h"

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/patterns/nominal_phrase.h"

namespace lexoran_core::linting::nouns_as_verbs {

using namespace kit;

namespace {

// ---- NominalWants.

// "he'll want", "she'd want": a contraction already holds the verb that agrees.
bool is_contraction(std::u32string_view text) {
    // Looks for both the straight apostrophe and the typographic one, U+2019, as either may occur
    // in the text.
    return text.find(U'\'') != std::u32string_view::npos || text.find(U'\u2019') != std::u32string_view::npos;
}

bool is_applicable_pronoun(const Token& t, std::u32string_view source) {
    const DictWordMetadata* m = t.kind.metadata();
    // Requires both the tag and the pronoun data: the tag says how the word is used here, and the
    // data gives the person and number that expected_want reads. An empty tag differs from PRON
    // and is refused as well.
    if (!m || m->pos_tag != UPOS::PRON || !m->pronoun) return false;
    std::u32string_view text = t.get_ch(source);
    // The object forms are excluded because a bare "want" is right after them, as in "it makes him
    // want more". "that" and "who" take their number from a word further back, which this rule
    // does not look at.
    return !is_contraction(text) &&
           !eq_any_ignore_ascii_case_str(text, {"that", "me", "us", "him", "her", "it", "them", "who"});
}

// Chooses the form from person and number: "he" is third person singular and gives "wants", "they"
// is third person plural and gives "want", "I" is first person and gives "want".
std::string_view expected_want(const DictWordMetadata& m) {
    if (m.is_plural_noun()) return "want";
    if (!m.pronoun) return "wants";
    const PronounData& p = *m.pronoun;
    // A missing person is treated as the third. The comparison with `true` also settles a missing
    // number: it counts as singular and gives "wants".
    if (!p.person || *p.person == Person::Third) return p.is_plural == true ? "want" : "wants";
    return "want";
}

// True lets the match go on to the hook, false drops it. Both tests look at words outside the
// match, which is why the row sets `reads_context`.
bool is_question_or_wont_verb(const Match& m) {
    // "Does he want ...": the auxiliary carries the agreement.
    if (m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_auxiliary_verb(); })) return false;
    // "She wont go": "won't" without its apostrophe.
    return !(eq_str(m.text(m.size() - 1), "wont") &&
             m.followed_by_word([](const Token& t, std::u32string_view) { return t.kind.is_verb_lemma(); }));
}

// The pronoun is the first token and the verb the last, however the space between them is made up.
std::optional<Lint> nominal_wants_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    const DictWordMetadata* pronoun = m[0].kind.metadata();
    if (!pronoun) return std::nullopt;
    const std::string_view form = expected_want(*pronoun);
    std::u32string_view verb = m.text(m.size() - 1);
    // The pattern matches right and wrong forms alike, so this comparison is what leaves "he
    // wants" and "they want" alone. For "he want" the expected form is "wants", and the verb is
    // replaced.
    if (eq_str(verb, form)) return std::nullopt;
    auto lint = m.lint(last_token, {replace(form)});
    if (lint) lint->message = "Did you mean `" + std::string(form) + "`?";
    return lint;
}

// ---- NeedToNoun.

// A noun or a pronoun and nothing else.
bool is_single_class_nominal(const TokenKind& kind) { return kind.is_nominal() && !kind.is_likely_homograph(); }

// One of these classes is enough, even if the word has others too; is_single_class_nominal, in
// contrast, refuses a word with more than one likely class.
bool is_modifier_word(const TokenKind& kind) {
    const DictWordMetadata* m = kind.metadata();
    return m && (m->is_adverb() || m->is_determiner() || m->is_pronoun());
}

// The tokens are "need", space, "to", space, nominal, so index 2 is "to" and index 4 the word
// quoted in the message. Replacing "to" with "the" turns "need to car" into "need the car".
std::optional<Lint> need_to_noun_lint(const Match& m) {
    if (m.size() < 5) return std::nullopt;
    auto lint = m.lint(token(2), {replace_exactly("the")});
    if (lint) {
        lint->message = "`need to` should be followed by a verb, not a noun or pronoun like `" +
                        common::utf8::encode(m.text(4)) + "`.";
    }
    return lint;
}

// ---- ComplainAsNoun.

std::optional<Lint> complain_lint(const Match& m) {
    if (m.size() != 3) return std::nullopt;
    std::u32string_view complain = m.text(2);
    // The last letter decides the number, in either case: "complains" gives "complaints" and
    // "complain" gives "complaint". The test for empty text has to precede the call of back().
    const bool plural = !complain.empty() && (complain.back() == U's' || complain.back() == U'S');
    return m.lint(token(2), {replace(plural ? "complaints" : "complaint")});
}

}  // namespace

// In "Does he want a new phone?" the auxiliary before the match drops it, and in "She wont go."
// the verb lemma after it does. "He want a new phone." passes both tests, and the hook offers
// "wants".
const RuleRow kNominalWants{
    .name = "NominalWants",
    .pattern = seq(token_where(is_applicable_pronoun), ws, word_set({"wont", "wonts", "want", "wants"})),
    .reads_context = true,
    .accept = is_question_or_wont_verb,
    .make = nominal_wants_lint,
    .kind = LintKind::Miscellaneous,
    .priority = 55,
    .description = "Ensures you use the correct `want` / `wants` after a nominal.",
    .examples = {
        {"He want a new phone.", "He wants a new phone."},
    },
    .allows = {"Does he want a new phone?", "She wont go."},
};

// Homographs are not single-class nominals, so "need to run", where the word is noun and verb
// alike, does not match. The last part steps over "need", the two spaces and "to" with four free
// tokens and refuses "be" and "match" in fifth place. The hook needs those same five positions, so
// a change to the sequence must be carried over to its indexes.
const RuleRow kNeedToNoun{
    .name = "NeedToNoun",
    .pattern = all_of(seq(derived_from("need"), ws, "to", ws,
                          any_of(seq(&is_single_class_nominal, ws,
                                     unless(longest_of(&is_modifier_word, kind_any({[](const TokenKind& k) {
                                                           return k.is<TokenKind::Opaque>();
                                                       }}),
                                                       word_set({"about", "into", "it"})))),
                                 &is_single_class_nominal)),
                      unless(any_token, any_token, any_token, any_token, word_set({"be", "match"}))),
    .make = need_to_noun_lint,
    .kind = LintKind::Grammar,
    .priority = 48,
    .description = "Flags `need to` when it is immediately followed by a noun, which usually means the infinitive verb "
                   "is missing.",
    .examples = {
        {"I need to car.", "I need the car."},
    },
    .allows = {"I need to run."},
};

// The second part steps over the three matched tokens and refuses a further noun after a space,
// where "complain" would stand before another noun instead of being one itself. The message is
// fixed in the row because the hook sets none.
const RuleRow kComplainAsNoun{
    .name = "ComplainAsNoun",
    // Not after a quantifier or "that", which stand for a subject: "Some complain", "people that complain".
    .pattern = all_of(seq(kind_is_but_is_not_except(&TokenKind::is_determiner, &TokenKind::is_quantifier, {"that"}), ws,
                          word_set({"complain", "complains"})),
                      unless(any_token, any_token, any_token, ws, noun)),
    .make = complain_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "The noun form is `complaint`.",
    .description = "Corrects the use of `complain` as a noun.",
    .examples = {
        {"I have a complain.", "I have a complaint."},
    },
    .allows = {"Some complain about the noise."},
};

// Needs no hook: the span picks out "fro" alone, and the replacement is the same for each match.
// The noun phrase or "sure" must follow, so "to and fro." does not match, while "fro the kids" and
// "fro sure" do.
const RuleRow kForNoun{
    .name = "ForNoun",
    .pattern = seq("fro", ws, any_of(expr_of([] { return patterns::NominalPhrase(); }), "sure")),
    .span = token(0),
    .suggestions = {replace("for")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "`For` is more common in this context.",
    .description = "Corrects the archaic or mistaken `fro` to `for` when followed by a noun.",
    .examples = {
        {"It is fro the kids.", "It is for the kids."},
    },
    .allows = {"They walk to and fro."},
};

}  // namespace lexoran_core::linting::nouns_as_verbs

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> nouns_as_verbs_rules() {
    // Built on the first call and kept for the life of the program, so the span returned below
    // stays valid.
    static const Rule rules[] = {
        chunk("grammar", nouns_as_verbs::kComplainAsNoun),
        chunk("grammar", nouns_as_verbs::kForNoun),
        chunk("grammar", nouns_as_verbs::kNeedToNoun),
        chunk("grammar", nouns_as_verbs::kNominalWants),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
