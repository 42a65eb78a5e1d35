// Grammar around a few troublesome words: the rows, their hooks and the two word-by-word checks.
#include "rules/style/lets_and_number.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>

#include "lexicon/irregular_nouns.h"
#include "lexicon/regular_nouns.h"
#include "linting/merged_rule.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"
#include "text/indefinite_article.h"

namespace lexoran_core::linting::lets_and_number {

using namespace kit;

namespace {

// Tests the kind first, so that a token that isn't a word never counts as reading like one.
bool reads(const Token& token, std::u32string_view source, std::string_view lower_word) {
    return token.kind.is_word() && eq_str(token.get_ch(source), lower_word);
}

// A free function, because kCant passes its address as the test for the word beside "cant".
bool is_noun_or_pronoun(const TokenKind& kind) { return kind.is_noun() || kind.is_pronoun(); }

// ---- DespiteItIs.

struct PronounForms {
    // Both views point at string literals, so the forms can be copied and returned without owning
    // any text.
    std::u32string_view object;
    std::u32string_view possessive;
};

// Maps a personal subject pronoun to the two forms that can stand before a gerund, as "they" to
// "them" and "their". Person and number come from the word list, and the text itself is read only
// where those don't settle the form. Anything unclear gives no forms, and then there is no
// finding.
std::optional<PronounForms> forms_of(const Token& pronoun, std::u32string_view source) {
    const DictWordMetadata* metadata = pronoun.kind.metadata();
    if (!metadata || !metadata->pronoun || !metadata->is_personal_pronoun() || !metadata->is_subject_pronoun()) {
        return std::nullopt;
    }
    const PronounData& data = *metadata->pronoun;
    if (!data.person) return std::nullopt;
    // A number the word list doesn't state counts as false. That is how a pronoun can come out as
    // neither singular nor plural.
    const bool singular = data.is_singular.value_or(false);
    const bool plural = data.is_plural.value_or(false);
    switch (*data.person) {
        case Person::First:
            // First person needs exactly one number; with both or neither, "me" and "us" can't be
            // told apart.
            if (singular && !plural) return PronounForms{U"me", U"my"};
            if (plural && !singular) return PronounForms{U"us", U"our"};
            return std::nullopt;
        case Person::Second:
            // The word list gives "you" no number; it is both.
            if (singular == plural && reads(pronoun, source, "you")) return PronounForms{U"you", U"your"};
            return std::nullopt;
        case Person::Third:
            if (plural && !singular) return PronounForms{U"them", U"their"};
            if (!singular || plural) return std::nullopt;
            // Third person singular has three sets of forms, so the word itself decides. Any other
            // singular pronoun gets none.
            if (reads(pronoun, source, "he")) return PronounForms{U"him", U"his"};
            if (reads(pronoun, source, "she")) return PronounForms{U"her", U"her"};
            if (reads(pronoun, source, "it")) return PronounForms{U"it", U"its"};
            return std::nullopt;
    }
    return std::nullopt;
}

// The match is despite, space, pronoun, space, verb. Pronoun and verb, tokens 2 to 4, are replaced
// together. For "despite it is late" the choices are "being", "it being" and "its being", in that
// order.
std::optional<Lint> despite_it_is_lint(const Match& m) {
    if (m.size() < 5) return std::nullopt;
    auto forms = forms_of(m[2], m.source);
    if (!forms) return std::nullopt;
    // "despite it is raining" becomes "despite it raining": no "being" before a gerund.
    const bool gerund_follows =
        m.followed_by_word([](const Token& t, std::u32string_view) { return t.kind.is_verb_progressive_form(); });
    std::u32string_view verb = m.text(4);
    std::vector<Suggestion> suggestions;
    // Takes the letter case from the verb and drops a suggestion already present. "she" needs
    // this: its object and possessive forms are both "her", which would otherwise be offered
    // twice.
    auto add = [&](std::u32string text) {
        Suggestion s = Suggestion::replace_with_match_case(std::move(text), verb);
        if (std::find(suggestions.begin(), suggestions.end(), s) == suggestions.end()) suggestions.push_back(std::move(s));
    };
    // "being" without a pronoun is offered for "it" and "they" only. Before a gerund it is left
    // out, since "despite being raining" is no sentence.
    if (!gerund_follows && (reads(m[2], m.source, "it") || reads(m[2], m.source, "they"))) add(U"being");
    for (std::u32string_view form : {forms->object, forms->possessive}) {
        std::u32string text(form);
        if (!gerund_follows) text += U" being";
        add(std::move(text));
    }
    return m.lint(tokens(2, 4), std::move(suggestions));
}

// ---- NotOnlyInversion.

std::optional<Lint> not_only_lint(const Match& m) {
    // Everything below counts back from the last token, so this bound keeps the lowest index, last
    // - 2, from going below zero.
    if (m.size() < 3) return std::nullopt;
    const int last = static_cast<int>(m.size()) - 1;
    // Swaps the pronoun and verb at the end: in "not only it is", the tokens "it", space, "is"
    // become "is it". Counting from the end means the length of "not only" doesn't matter. The
    // case pattern comes from the two words as written.
    std::u32string inverted(m.text(last));
    inverted += U' ';
    inverted += m.text(last - 2);
    return m.lint(tokens(last - 2, last), {Suggestion::replace_with_match_case(std::move(inverted),
                                                                               m.text(tokens(last - 2, last)))});
}

// ---- ThisTypeOfThing.

constexpr std::string_view kKindWords[3][2] = {{"kind", "kinds"}, {"sort", "sorts"}, {"type", "types"}};

// Accepts a noun only if it is plural and not marked singular too, because a noun with one form
// for both numbers can't disagree. A missing singular mark counts as not singular. The plural test
// must stay first, as it guards the access to the noun data.
bool is_plural_only_noun(const TokenKind& kind) {
    const DictWordMetadata* metadata = kind.metadata();
    return metadata && metadata->is_plural_noun() && !(metadata->noun->is_singular.value_or(false));
}

// Finds the singular in two steps: the table of irregular nouns, then the dictionary. Both are
// asked with ASCII capitals lowered; the caller puts the case back.
std::optional<std::u32string> singular_of(const Match& m, std::u32string_view plural) {
    std::u32string lower(plural);
    for (char32_t& c : lower) c = c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
    if (auto irregular = IrregularNouns::curated()->singular_of(lower)) return std::u32string(*irregular);
    // The dictionary can be absent, and then only irregular nouns are solved. The row is
    // registered with Takes::Dictionary for this step.
    if (!m.args.dictionary) return std::nullopt;
    auto singulars = get_singulars(*m.args.dictionary, lower);
    if (singulars.empty()) return std::nullopt;
    // Where a plural has several possible singulars, the first one is used.
    return singulars.front();
}

// Treats determiner, kind word and noun as three votes on number and changes the one that is
// outvoted. "these kind of things" has plural, singular, plural, so "kind" becomes "kinds".
std::optional<Lint> this_type_of_thing_lint(const Match& m) {
    if (m.size() < 7) return std::nullopt;
    // The pattern allows four determiners, so one that is neither "this" nor "that" is "these" or
    // "those".
    const bool det_plural = !(m.is(0, "this") || m.is(0, "that"));
    const bool kind_plural = m[2].kind.is_plural_noun();
    const std::size_t noun_at = m.size() - 1;
    const bool noun_plural = m[noun_at].kind.is_plural_noun();
    // With all three equal there is nothing to repair. Past this point exactly one part differs
    // from the other two, which the choice below depends on.
    if (det_plural == kind_plural && kind_plural == noun_plural) return std::nullopt;

    enum class Part { Determiner, KindWord, Noun };
    Part part;
    // With a singular determiner: "this kinds of things" changes "this", "this kinds of thing"
    // changes "kinds", and "this kind of things" changes the noun. With a plural one: "these kinds
    // of thing" changes the noun, "these kind of things" changes "kind", and "these kind of thing"
    // changes "these".
    if (!det_plural && kind_plural) part = noun_plural ? Part::Determiner : Part::KindWord;
    else if (!det_plural) part = Part::Noun;
    else if (kind_plural) part = Part::Noun;
    else part = noun_plural ? Part::KindWord : Part::Determiner;

    std::size_t at = 0;
    std::u32string replacement;
    switch (part) {
        case Part::Determiner:
            // Keeps near and far apart while changing the number: "this" pairs with "these",
            // "that" with "those".
            if (!det_plural) replacement = m.is(0, "this") ? U"these" : U"those";
            else replacement = m.is(0, "these") ? U"this" : U"that";
            break;
        case Part::KindWord: {
            at = 2;
            const char32_t first = m.text(2).empty() ? U'k' : m.text(2)[0];
            // The three words start with different letters, so the first letter is enough to pick
            // the row. A word added to the pattern with one of these letters, or with another,
            // would need a new test here.
            const std::size_t row = (first == U's' || first == U'S') ? 1 : (first == U't' || first == U'T') ? 2 : 0;
            // The column is the opposite of the number found: a plural takes column 0, the
            // singular, and a singular takes column 1.
            replacement = std::u32string(kKindWords[row][kind_plural ? 0 : 1].begin(),
                                         kKindWords[row][kind_plural ? 0 : 1].end());
            break;
        }
        case Part::Noun:
            at = noun_at;
            // The one noun the pattern lists in the singular is "thing", so the plural can be
            // written out.
            if (!noun_plural) {
                replacement = U"things";
            } else if (m.is(noun_at, "things")) {
                replacement = U"thing";
            } else {
                // "this kind of cars": the noun itself, made singular.
                auto singular = singular_of(m, m.text(noun_at));
                // With no known singular the finding is dropped altogether, since the determiner
                // and kind word already agree and only the noun could change.
                if (!singular) return std::nullopt;
                replacement = std::move(*singular);
            }
            break;
    }
    const int index = static_cast<int>(at);
    return m.lint(token(index), {Suggestion::replace_with_match_case(std::move(replacement), m.text(at))});
}

// ---- LetsConfusion.

std::optional<Lint> let_us_lint(const Match& m) {
    // "let's us" gives "let us", built from the last token, and "let's", which is the first token
    // as written. The pronoun is kept in the first choice, so "let's them" gives "let them".
    std::u32string_view matched = m.text(whole);
    std::u32string let_pronoun = U"let ";
    let_pronoun += m.text(m.size() - 1);
    return m.lint(whole, {Suggestion::replace_with_match_case(std::move(let_pronoun), matched),
                          Suggestion::replace_with_match_case(std::u32string(m.text(0)), matched)});
}

// True when nothing but spaces stands before the match in its chunk, which includes nothing at
// all. Without context it answers false, so the caller takes the stricter path.
bool opens_the_chunk(const Match& m) {
    if (!m.context) return false;
    for (const Token& t : m.context->before) {
        if (!t.kind.is_whitespace()) return false;
    }
    return true;
}

// Tells a proposal, "lets eat", from the plain verb "let". The tests run from the match itself
// outwards to the word before it, and any one of them can turn the match down.
bool action_is_meant(const Match& m) {
    // "Let go of it", "let go the rope": the verb "let" with "go".
    if (m.is(0, "let") && m.is(2, "go")) return false;
    // "Lets go home", "Lets play": a verb that is also a noun shows an action only where "lets"
    // opens the clause, with no subject of its own.
    const TokenKind& verb = m[2].kind;
    // Three tokens means that no determiner, pronoun or conjunction backed up the verb. "Lets
    // play" at the start of a chunk passes; "let play" and a "lets play" further in don't. A match
    // of five tokens, such as "lets play the", skips this test.
    if (m.size() == 3 && (verb.is_noun() || verb.is_adjective()) && !(m.is(0, "lets") && opens_the_chunk(m))) {
        return false;
    }
    // "She lets go of it", "the tool lets run": "let" has a subject of its own.
    return !m.preceded_by_word([](const Token& t, std::u32string_view) {
        // A word before without metadata or without a tag proves no subject, so it doesn't turn
        // the match down.
        const DictWordMetadata* before = t.kind.metadata();
        return before && before->pos_tag &&
               (*before->pos_tag == UPOS::NOUN || *before->pos_tag == UPOS::PROPN || *before->pos_tag == UPOS::PRON);
    });
}

// ---- CriteriaPhenomena.

// "ensure that criteria are met": "that" joins a clause there; as a determiner it stands after
// a preposition or before a singular verb.
bool singular_determiner_meant(const Match& m) {
    // The other determiners in the pattern, "this", "a" and "one", can't join a clause, so they
    // are accepted at once.
    if (!m.is(0, "that")) return true;
    if (m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_preposition(); })) return true;
    // "that criteria is" is accepted, while "ensure that criteria are met" is not: "are" isn't a
    // singular form and no preposition comes before "that".
    return m.followed_by_word([](const Token& t, std::u32string_view s) {
        return t.kind.is_verb_third_person_singular_present_form() ||
               eq_any_ignore_ascii_case_str(t.get_ch(s), {"is", "was", "has"});
    });
}

// Undecided means that the word says nothing about number and the search should go on to the word
// before it.
enum class Count { Singular, Plural, Undecided };

// Judges one word by its class and then its text. Number words are plural except "one".
// Quantifiers and demonstratives count only if listed, so a quantifier such as "some" stays
// undecided. The articles are compared by text alone and need no metadata.
Count number_of(const Token& word, std::u32string_view source) {
    std::u32string_view text = word.get_ch(source);
    const DictWordMetadata* metadata = word.kind.metadata();
    if (metadata && metadata->pos_tag == UPOS::NUM) return eq_str(text, "one") ? Count::Singular : Count::Plural;
    if (metadata && metadata->is_quantifier_determiner()) {
        if (eq_any_ignore_ascii_case_str(text, {"each", "every"})) return Count::Singular;
        if (eq_any_ignore_ascii_case_str(text, {"few", "fewer", "both", "many", "several", "multiple"})) {
            return Count::Plural;
        }
        return Count::Undecided;
    }
    if (metadata && metadata->is_demonstrative_determiner()) {
        if (eq_any_ignore_ascii_case_str(text, {"this", "that"})) return Count::Singular;
        if (eq_any_ignore_ascii_case_str(text, {"these", "those"})) return Count::Plural;
        return Count::Undecided;
    }
    return eq_any_ignore_ascii_case_str(text, {"a", "an"}) ? Count::Singular : Count::Undecided;
}

// Hyphens and brackets don't cut a modifier off from its noun, so "two (important) criterion" is
// still read through. Other punctuation ends the search.
bool is_passed_mark(const TokenKind& kind) {
    const Punctuation* p = kind.as_punctuation();
    if (!p) return false;
    switch (p->kind()) {
        case Punctuation::Hyphen: case Punctuation::OpenSquare: case Punctuation::CloseSquare:
        case Punctuation::OpenRound: case Punctuation::CloseRound: case Punctuation::OpenCurly:
        case Punctuation::CloseCurly:
            return true;
        default:
            return false;
    }
}

// Whether a plural modifier stands before the noun at `at` in the chunk.
bool after_plural_modifier(Tokens chunk, std::size_t at, std::u32string_view source) {
    int undecided = 0;
    // Runs from the token before the noun back to the start of the chunk. The test comes before
    // the decrement, so the unsigned index stops at 0 and a noun at 0 has nothing to look at.
    for (std::size_t i = at; i-- > 0;) {
        const Token& t = chunk[i];
        if (t.kind.is_whitespace() || is_passed_mark(t.kind)) continue;
        // Digits decide at once. "3 criterion" is plural and "1 criterion" is not; the tiny
        // tolerance is for comparing floating-point values. A number with a suffix, such as "2nd",
        // is an ordinal and says nothing about how many.
        if (const lexoran_core::Number* n = t.kind.as_number()) {
            if (n->suffix) return false;
            return std::fabs(n->value - 1.0) > 0x1p-52;
        }
        if (!t.kind.is_word()) return false;
        switch (number_of(t, source)) {
            case Count::Singular: return false;
            case Count::Plural: return true;
            case Count::Undecided:
                // The fifth undecided word ends the search with no finding. At most four can
                // therefore stand between the modifier and the noun, which keeps a far-off number
                // from being tied to it.
                if (++undecided == 5) return false;
                break;
        }
    }
    return false;
}

// Covers the opposite mistake to kSingularCriteriaPhenomena: a singular noun after a plural
// modifier. It is written as a loop and not a row because the distance to the modifier varies,
// with words, marks and spaces in between.
class PluralCriterionPhenomenon final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override {
        std::vector<Lint> out;
        const std::u32string_view source = document.source();
        for (Tokens chunk : document.iter_chunks()) {
            // Starts at 1 because the first token of a chunk has no modifier before it. A modifier
            // in an earlier chunk isn't seen.
            for (std::size_t i = 1; i < chunk.size(); ++i) {
                const Token& t = chunk[i];
                if (!t.kind.is_word()) continue;
                std::u32string_view text = t.get_ch(source);
                // Only words of the two lengths can be either; most are passed over by that.
                if (text.size() != 9 && text.size() != 10) continue;
                // From here one flag stands for both words: the next test lets only "phenomenon"
                // through when it is false, so the suggestion needs no third case.
                const bool criterion = eq_str(text, "criterion");
                if (!criterion && !eq_str(text, "phenomenon")) continue;
                if (!after_plural_modifier(chunk, i, source)) continue;
                Lint lint;
                lint.span = t.span;
                lint.lint_kind = LintKind::Repetition;
                lint.suggestions.push_back(Suggestion::replace_with(criterion ? U"criteria" : U"phenomena"));
                lint.message = "Use the plural form after a plural modifier.";
                lint.priority = 63;
                out.push_back(std::move(lint));
            }
        }
        return out;
    }
    std::string_view description() const override { return "Flags a singular noun after a plural modifier."; }
};

// ---- AnA.

bool is_unlintable(const TokenKind& kind) {
    return kind.is<TokenKind::Opaque>() || kind.is<TokenKind::Url>() || kind.is<TokenKind::EmailAddress>() ||
           kind.is<TokenKind::Bracketed>();
}

// "if a is zero", "a and b": a lone letter before a word that can begin no noun phrase.
bool begins_no_noun_phrase(const TokenKind& kind) {
    // A word without metadata may be an unknown noun, and a word that can be a noun, adjective or
    // adverb may follow an article. Both answer false, so the article is still judged. Only a word
    // limited to the classes below shows that the "a" is a letter.
    const DictWordMetadata* metadata = kind.metadata();
    if (!metadata || metadata->is_noun() || metadata->is_adjective() || metadata->is_adverb()) return false;
    return metadata->is_verb() || metadata->is_conjunction() || metadata->preposition ||
           metadata->is_pronoun() || metadata->is_determiner();
}

// Looks at ASCII letters only; digits and other signs neither help nor hinder. At least one
// capital is needed, so an empty word or one of digits alone is not all caps.
bool is_all_caps(std::u32string_view word) {
    bool upper = false;
    for (char32_t c : word) {
        if (c >= U'a' && c <= U'z') return false;
        upper = upper || (c >= U'A' && c <= U'Z');
    }
    return upper;
}

bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// "an ssh key", "an md1", "an SELinux user", "an FAI install": a word read letter by letter, or
// one whose reading its spelling does not show, takes either article.
bool reading_unknown(std::u32string_view word) {
    // Covers words such as "FAI", which may be said as a word or spelled out. A single capital is
    // left to the later steps.
    if (word.size() >= 2 && is_all_caps(word)) return true;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char32_t c = word[i];
        if ((c >= U'0' && c <= U'9') || c == U'_') return true;
        // A capital after the first letter, as in "SELinux", hides the reading. The first letter
        // is exempt, or names and words that open a sentence would be skipped.
        if (i > 0 && c >= U'A' && c <= U'Z') return true;
    }
    if (word.size() < 2 || !is_ascii_letter(word[0]) || !is_ascii_letter(word[1])) return false;
    auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
    const char32_t first = lower(word[0]);
    const char32_t second = lower(word[1]);
    // A vowel, or "y", among the first two letters means the word can be pronounced as it is
    // spelled, and the article can be judged.
    constexpr std::u32string_view kVowels = U"aeiouy";
    if (kVowels.find(first) != std::u32string_view::npos || kVowels.find(second) != std::u32string_view::npos) {
        return false;
    }
    // Pairs of consonants that can open an English word. "string" starts with "st" and is judged;
    // "ssh" starts with "ss", which isn't listed, so its reading counts as unknown. A pair missing
    // from this list silences the check for words that begin with it.
    static constexpr std::u32string_view kOnsets[] = {U"bl", U"br", U"ch", U"cl", U"cr", U"dr", U"dw", U"fl", U"fr",
                                                      U"gl", U"gn", U"gr", U"kn", U"kl", U"kr", U"ph", U"pl", U"pr",
                                                      U"ps", U"sc", U"sh", U"sk", U"sl", U"sm", U"sn", U"sp", U"sq",
                                                      U"st", U"sw", U"th", U"tr", U"tw", U"wh", U"wr", U"rh"};
    const std::u32string onset{first, second};
    for (std::u32string_view o : kOnsets) {
        if (o == onset) return false;
    }
    return true;
}

// ASCII is settled by range. Above 0x7f the C library decides, and its answer depends on the
// current locale.
bool is_alphanumeric(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           (c > 0x7f && (std::iswalpha(static_cast<wint_t>(c)) || std::iswdigit(static_cast<wint_t>(c))));
}

}  // namespace

// "addicting" counts as an adjective at the end, before a semicolon, or before a word that isn't
// its object. "addicting them" and "addicting themselves" are the verb and stay. The word after it
// is matched only as evidence, so the span covers token 0 alone.
const RuleRow kAddicting{
    .name = "Addicting",
    .pattern = seq("addicting",
                   longest_of(anchor_end, semicolon,
                              seq(ws, all_of(any_word, unless(any_of(expr_of([] { return expr::ReflexivePronoun(true); }),
                                                                     object_pronoun)))))),
    .span = token(0),
    .suggestions = {replace("addictive")},
    .kind = LintKind::Style,
    .priority = 127,
    .message = "When used as an adjective, `addictive` is the traditional and more common form.",
    .description = "Replaces `addicting` with `addictive` when used as an adjective.",
    .examples = {{"This game is addicting.", "This game is addictive."}},
    .allows = {"This game is addictive.", "The drug is addicting them."},
};

// "cant" is the last token in the first shape and the first token in the other two, so the span
// finds it by its text and not by a fixed position.
const RuleRow kCant{
    .name = "Cant",
    .pattern = longest_of(seq(kind_except(&is_noun_or_pronoun, {"or"}), ws, "cant"),
                          seq("cant", ws, personal_pronoun),
                          seq("cant", ws, kind_is_but_is_not(&TokenKind::is_verb_lemma, &TokenKind::is_noun))),
    .span = the_only_token("cant"),
    .suggestions = {replace("can't")},
    .kind = LintKind::Enhancement,
    .priority = 127,
    .message = "`Cant` is secret language or jargon. If that's not what you mean you should use `can't` here.",
    .description = "Suggests correcting `cant` to `can't`.",
    .examples = {{"I cant go today.", "I can't go today."}},
    .allows = {"I can't go today.", "The political cant of the day."},
};

// "dint" is a word of its own, as in "by dint of", so it is corrected only straight after a
// subject pronoun. The pronoun stays outside the span.
const RuleRow kDidnt{
    .name = "Didnt",
    .pattern = seq(subject_pronoun, ws, "dint"),
    .span = last_token,
    .suggestions = {replace("didn't")},
    .kind = LintKind::Typo,
    .priority = 63,
    .message = "Consider using `didn't` here.",
    .description = "Corrects `dint` to `didn't` after subject pronouns.",
    .examples = {{"She dint know.", "She didn't know."}},
    .allows = {"By dint of hard work, she won."},
};

// Context is needed because the choice of suggestions depends on the word after the match: a
// gerund there removes "being".
const RuleRow kDespiteItIs{
    .name = "DespiteItIs",
    .pattern = seq("despite", ws, subject_pronoun, ws, word_set({"am", "are", "is", "was", "were"})),
    .reads_context = true,
    .make = despite_it_is_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "Use the gerund form of the verb after `despite`.",
    .description = "Corrects `despite` being used with the wrong form of `is`.",
    .examples = {{"Despite it is late, we left.", "Despite being late, we left."}},
    .allows = {"Despite its being late, we left.", "Despite the rain, we left."},
};

const RuleRow kNotOnlyInversion{
    .name = "NotOnlyInversion",
    .pattern = seq(words("not only"), ws, word_set({"i", "we", "you", "he", "she", "it", "they"}), ws,
                   word_set({"am", "are", "is", "was", "were"})),
    .make = not_only_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "After `not only` the subject and verb should be inverted.",
    .description = "Corrects `not only it is` to `not only is it`",
    .examples = {{"Not only it is cheap, it is also fast.", "Not only is it cheap, it is also fast."}},
    .allows = {"Not only is it cheap, it is also fast."},
};

// Besides "thing" and "things" the noun can be any that is plural only, so "this kind of cars" is
// found. Other singular nouns never match, which this_type_of_thing_lint relies on when it writes
// "things".
const RuleRow kThisTypeOfThing{
    .name = "ThisTypeOfThing",
    .pattern = seq(word_set({"this", "these", "that", "those"}), ws,
                   word_set({"kind", "kinds", "sort", "sorts", "type", "types"}), ws, "of", ws,
                   any_of(word_set({"thing", "things"}), KindPredicate(&is_plural_only_noun))),
    .make = this_type_of_thing_lint,
    .kind = LintKind::Agreement,
    .priority = 127,
    .message = "The grammatical number of the determiner and the two nouns must agree.",
    .description = "Checks that the parts of `this/these type(s) of thing(s)` agree in grammatical number",
    .examples = {{"These kind of things happen.", "These kinds of things happen."}},
    .allows = {"This kind of thing happens.", "These kinds of things happen."},
};

const RuleRow kLetUsRedundancy{
    .pattern = seq("let's", ws, object_pronoun),
    .make = let_us_lint,
    .kind = LintKind::Repetition,
    .priority = 31,
    .message = "`let's` stands for `let us`, so including another pronoun is redundant.",
    .key_words = {"let's"},
};

// The last shape takes one more word as proof that a verb is meant, and the longest match wins.
// That gives "lets play the" five tokens, which action_is_meant reads as a sign that the verb
// needs no further check. Only token 0 is replaced, whatever the length.
const RuleRow kNoContractionWithVerb{
    .pattern = seq(word_set({"lets", "let"}), ws,
                   longest_of(kind_is_but_isnt_any_of(&TokenKind::is_verb,
                                                      {&TokenKind::is_noun, &TokenKind::is_adjective,
                                                       &TokenKind::is_verb_progressive_form}),
                              kind_is_but_is_not(&TokenKind::is_verb_lemma, &TokenKind::is_verb_progressive_form),
                              seq(verb, ws, kind_any({&TokenKind::is_determiner, &TokenKind::is_pronoun,
                                                      &TokenKind::is_conjunction})))),
    .reads_context = true,
    .accept = action_is_meant,
    .span = token(0),
    .suggestions = {replace("let's"), replace("let us")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "To suggest an action, use 'let's' or 'let us'.",
    .key_words = {"lets", "let"},
};

const RuleRow kSingularCriteriaPhenomena{
    .pattern = seq(word_set({"this", "that", "a", "one"}), ws, word_set({"criteria", "phenomena"})),
    .reads_context = true,
    .accept = singular_determiner_meant,
    .make = [](const Match& m) {
        // The determiner stays and the noun changes: "One phenomena" becomes "One phenomenon". The
        // pattern allows two nouns, so one test is enough to choose.
        return m.lint(token(2), {replace_exactly(m.is(2, "criteria") ? "criterion" : "phenomenon")});
    },
    .kind = LintKind::Repetition,
    .priority = 63,
    .message = "You used a plural noun as singular.",
    .key_words = {"criteria", "phenomena"},
};

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kLetsConfusionExamples[] = {{"Lets eat.", "Let's eat."}, {"Lets go home.", "Let's go home."}};
constexpr std::string_view kLetsConfusionAllows[] = {"Then it lets go."};

// Joins both rows into one rule with a single description. The rows carry no name; the name
// "LetsConfusion" is given where the rule is registered.
std::unique_ptr<Linter> lets_confusion() {
    return std::make_unique<MergedRule>(
        "It's often hard to determine where the subject should go with the word `let`. This rule attempts to find "
        "common errors with redundancy and contractions that may lead to confusion for readers.",
        sub_rules(kLetUsRedundancy, kNoContractionWithVerb),
        OwnSentences{kLetsConfusionExamples, kLetsConfusionAllows});
}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kCriteriaPhenomenaExamples[] = {
    {"Two criterion apply.", "Two criteria apply."},
    {"One phenomena is rare.", "One phenomenon is rare."},
};
constexpr std::string_view kCriteriaPhenomenaAllows[] = {"A criterion applies."};

// Joins a table row with a hand-written linter, one for each direction of the mistake: "One
// phenomena" is found by the row, "Two criterion" by the linter.
std::unique_ptr<Linter> criteria_phenomena() {
    return std::make_unique<MergedRule>(
        "The words “criteria” and “phenomena” are the plurals of “criterion” and “phenomenon”, respectively. They "
        "are often incorrectly used with the wrong number.",
        sub_rules(kSingularCriteriaPhenomena, std::make_unique<PluralCriterionPhenomenon>()),
        OwnSentences{kCriteriaPhenomenaExamples, kCriteriaPhenomenaAllows});
}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kAnAExamples[] = {{"A apple fell.", "An apple fell."}, {"This is an mule.", "This is a mule."}};
constexpr std::string_view kAnAAllows[] = {"She got an A grade."};

OwnSentences AnA::own_sentences() const { return {kAnAExamples, kAnAAllows}; }

// Looks at each pair of neighbouring words in a chunk, taking the first as a possible article and
// the second as the word it belongs to. The tests rule out letters, marks and words of uncertain
// reading before the sound is looked up, so doubt at any step means no finding.
std::vector<Lint> AnA::lint(const Document& document) {
    std::vector<Lint> out;
    const std::u32string_view source = document.source();
    for (Tokens chunk : document.iter_chunks()) {
        std::optional<std::size_t> previous;  // the last word token of the chunk so far
        for (std::size_t i = 0; i < chunk.size(); ++i) {
            if (!chunk[i].kind.is_word()) continue;
            // The earlier word has to be copied before the position is overwritten. Updating it
            // here, ahead of the many early exits, keeps the next pair right even when this one is
            // skipped.
            const std::optional<std::size_t> first = previous;
            previous = i;
            if (!first) continue;
            const Token& article = chunk[*first];
            const Token& word = chunk[i];
            bool only_spaces = true;
            bool unlintable = is_unlintable(article.kind);
            for (std::size_t k = *first + 1; k < i; ++k) {
                unlintable = unlintable || is_unlintable(chunk[k].kind);
                only_spaces = only_spaces && chunk[k].kind.is_whitespace();
            }
            if (unlintable) continue;
            std::u32string_view a = article.get_ch(source);
            const bool is_a = a.size() == 1 && (a[0] == U'a' || a[0] == U'A');
            // The "n" must be lower case, so "an" and "An" are judged and "AN" is not.
            const bool is_an = a.size() == 2 && (a[0] == U'a' || a[0] == U'A') && a[1] == U'n';
            if (!is_a && !is_an) continue;
            // "(a) item", "a - b": only an article directly before its word is judged.
            if (!only_spaces) continue;
            if (a == U"A") {
                // "an A grade", "Type A people": a capital A after a word is a letter.
                if (*first >= 1 && chunk[*first - 1].kind.is_whitespace() && *first >= 2 &&
                    chunk[*first - 2].kind.is_word()) {
                    continue;
                }
            }
            if (begins_no_noun_phrase(word.kind)) continue;
            // "-a option", "^A n": a letter stuck to a mark is no article.
            if (*first > 0 && !chunk[*first - 1].kind.is_whitespace()) continue;
            std::u32string_view text = word.get_ch(source);
            if (reading_unknown(text)) continue;
            // Only the leading letters and digits decide the sound: for "apple-like" that is
            // "apple". A word that starts with another sign has no such part and is skipped.
            std::size_t run = 0;
            while (run < text.size() && is_alphanumeric(text[run])) ++run;
            if (run == 0) continue;
            // The dialect matters because the opening sound of some words differs between
            // dialects. No answer, or a word that takes both articles, ends the check.
            auto sound = indefinite_article::starts_with_vowel(text.substr(0, run), dialect_);
            if (!sound || *sound == indefinite_article::InitialSound::Either) continue;
            const bool vowel = *sound == indefinite_article::InitialSound::Vowel;
            // The article is right when "an" meets a vowel sound or "a" meets a consonant sound.
            // "an mule" has is_an true and vowel false, so it goes on and gets "a".
            if (vowel == is_an) continue;
            Lint lint;
            lint.span = article.span;
            lint.lint_kind = LintKind::Miscellaneous;
            // "A apple" at the start of a sentence becomes "An apple", not "AN apple".
            std::u32string_view templ = a == U"A" && !is_all_caps(text) ? std::u32string_view(U"An") : a;
            lint.suggestions.push_back(Suggestion::replace_with_match_case(vowel ? U"an" : U"a", templ));
            lint.message = "Incorrect indefinite article.";
            lint.priority = 31;
            out.push_back(std::move(lint));
        }
    }
    return out;
}

}  // namespace lexoran_core::linting::lets_and_number

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// Rows are registered directly, while AnA and the two merged rules get a factory that builds a new
// linter on each call. The table is created once and outlives the callers, so the span can be
// kept.
std::span<const Rule> lets_and_number_rules() {
    static const Rule rules[] = {
        chunk("miscellaneous", lets_and_number::kAddicting),
        plain("miscellaneous", "AnA", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            // The dictionary passed in isn't used; the dialect is fixed at registration and
            // decides the sounds AnA::lint looks up.
            return std::make_unique<lets_and_number::AnA>(Dialect::American);
        }),
        chunk("miscellaneous", lets_and_number::kCant),
        plain("miscellaneous", "CriteriaPhenomena", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return lets_and_number::criteria_phenomena();
        }),
        chunk("miscellaneous", lets_and_number::kDespiteItIs),
        chunk("miscellaneous", lets_and_number::kDidnt),
        plain("miscellaneous", "LetsConfusion", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return lets_and_number::lets_confusion();
        }),
        chunk("miscellaneous", lets_and_number::kNotOnlyInversion),
        chunk("miscellaneous", lets_and_number::kThisTypeOfThing, Takes::Dictionary),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
