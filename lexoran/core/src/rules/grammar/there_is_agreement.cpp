// There-is agreement: the nine alternatives and the three handlers that build the repairs.
#include "rules/grammar/there_is_agreement.h"

#include <algorithm>

#include "lexicon/irregular_nouns.h"
#include "lexicon/regular_nouns.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"
#include "text/indefinite_article.h"

namespace lexoran_core::linting::there_is_agreement {

using namespace kit;

namespace {

bool reads(std::u32string_view text, std::string_view word) { return eq_str(text, word); }

// A plural noun that is not also a mass noun ("there is data").
bool is_countable_plural(const TokenKind& kind) {
    // A word the dictionary lacks has no metadata and counts as no plural, so an unknown word
    // after "there is" gets no lint.
    const DictWordMetadata* m = kind.metadata();
    return m && m->is_plural_noun() && !m->is_mass_noun();
}

// "no", "not" or an adjective: "there are no", "there are good".
bool opens_noun_phrase(const Token& t, std::u32string_view source) {
    if (t.kind.is_adjective()) return true;
    return eq_any_ignore_ascii_case_str(t.get_ch(source), {"no", "not"});
}

const Pattern kPlural = shared(Pattern(&is_countable_plural));
// The singular noun that may follow "are" or "were" in a match. Words that can open a longer noun
// phrase are kept out, and so are spelled numbers: in "there are two" the plural noun may still be
// to come.
const Pattern kSingular = shared(
    all_of(singular_noun, unless(any_of(token_where(opens_noun_phrase), expr_of([] { return expr::SpelledNumberExpr(); })))));

std::u32string article_for(std::u32string_view word) {
    // Any result other than a vowel sound gives "a", so each word gets an article.
    auto sound = indefinite_article::starts_with_vowel(word, Dialect::American);
    return sound == indefinite_article::InitialSound::Vowel ? U"an" : U"a";
}

// "sheep", "fish", "species": one form for both numbers, so the verb always agrees.
bool has_one_form_for_both_numbers(std::u32string_view noun) {
    const auto& nouns = IrregularNouns::curated();
    // A noun missing from the irregular table gives no plural here, so the answer is false and the
    // agreement check goes on.
    auto plural = nouns->plural_of(noun);
    return plural && eq_any_ignore_ascii_case_chars(*plural, {noun});
}

// Expects one of the four verbs the pattern lets through. "was" is caught by "wa", while "were"
// matches none of the prefixes and reaches the last return. The result is in lower case; make_lint
// copies the capitals.
std::u32string swapped(std::u32string_view verb) {
    if (starts_with_ignore_ascii_case_str(verb, "is")) return U"are";
    if (starts_with_ignore_ascii_case_str(verb, "ar")) return U"is";
    if (starts_with_ignore_ascii_case_str(verb, "wa")) return U"were";
    return U"was";
}

// The word after the match across one whitespace token, in the sentence; null if there is none.
const Token* next_word(const Match& m) {
    // Both the whitespace and the word behind it must be there, hence at least two tokens. With no
    // context the answer is the same as at the end of the sentence.
    if (!m.context || m.context->after.size() < 2 || !m.context->after[0].kind.is_whitespace()) return nullptr;
    return &m.context->after[1];
}

// A noun after the noun makes a compound ("there were student protests").
bool noun_follows(const Match& m, std::initializer_list<std::string_view> except) {
    const Token* next = next_word(m);
    if (!next) return false;
    const DictWordMetadata* meta = next->kind.metadata();
    // A progressive verb form is not taken for the second half of a compound even if the
    // dictionary also lists it as a noun, so "there is books lying here" can still be flagged. The
    // words in `except` are let through in the same way.
    return meta && meta->is_noun() && !next->kind.is_verb_progressive_form() &&
           !eq_any_ignore_ascii_case_str(next->get_ch(m.source), except);
}

Lint make_lint(const Match& m, TokenRange span, const std::vector<std::u32string>& replacements,
               std::string_view message) {
    // Capitals are copied from the very text being replaced, so each replacement has to cover the
    // whole span: "There is books" flagged from the verb on needs "are books", not just "are".
    std::u32string_view replaced = m.text(span);
    std::vector<Suggestion> suggestions;
    suggestions.reserve(replacements.size());
    for (const std::u32string& r : replacements) suggestions.push_back(Suggestion::replace_with_match_case(r, replaced));
    Lint lint = *m.lint(span, std::move(suggestions));
    // The rule's row sets no message of its own; the handlers supply it here.
    lint.message = std::string(message);
    return lint;
}

constexpr std::string_view kDisagreement = "There is disagreement in number between the verb and the noun.";

std::optional<Lint> handle_theres(const Match& m, std::u32string_view noun) {
    // "there's books" first offers "there are books", then keeps the contraction as written and
    // changes the noun: "there's a book".
    std::vector<std::u32string> replacements{U"there are " + std::u32string(noun)};
    for (const NounForm& form : get_new_nouns(*m.args.dictionary, noun, false)) {
        replacements.push_back(std::u32string(m.text(0)) + U" " + form.article + U" " + form.noun);
    }
    return make_lint(m, whole, replacements, "`There's` means `there is`, which requires a singular noun.");
}

std::optional<Lint> handle_statement(const Match& m, std::size_t verb_at, std::u32string_view noun) {
    // A hyphen right after the noun makes it the first part of a longer word, as in "there are
    // student-led groups", so its number says nothing about the verb.
    if (m.context && !m.context->after.empty() && m.context->after[0].kind.is_punctuation_kind(Punctuation::Hyphen)) {
        return std::nullopt;
    }
    if (noun_follows(m, {"but", "in", "like"})) return std::nullopt;
    // "there is cats and dogs"; and "there are plenty of", where the noun names a quantity.
    if (const Token* next = next_word(m);
        next && eq_any_ignore_ascii_case_str(next->get_ch(m.source), {"and", "or", "of"})) {
        return std::nullopt;
    }
    std::u32string_view verb = m.text(verb_at);
    const bool plural = eq_any_ignore_ascii_case_str(verb, {"are", "were"});
    // The first repair changes the verb, the later ones the noun. "is books" gives "are books",
    // then "is a book"; "are book" gives "is a book", then "are books". The article goes only with
    // a singular noun.
    std::u32string first = swapped(verb);
    if (plural) first += U" " + article_for(noun);
    std::vector<std::u32string> replacements{first + U" " + std::u32string(noun)};
    for (const NounForm& form : get_new_nouns(*m.args.dictionary, noun, plural)) {
        std::u32string r(verb);
        if (!plural) r += U" " + form.article;
        replacements.push_back(r + U" " + form.noun);
    }
    // The span runs from the verb to the noun, so "there" and the whitespace after it stay
    // untouched.
    return make_lint(m, tokens(int(verb_at), -1), replacements, kDisagreement);
}

std::optional<Lint> handle_question(const Match& m, std::u32string_view noun) {
    if (noun_follows(m, {"in", "or"})) return std::nullopt;
    std::u32string_view verb = m.text(0);
    const bool plural = eq_any_ignore_ascii_case_str(verb, {"are", "were"});
    // The verb comes first in a question, so the whole match is rewritten with "there" put back
    // in: "is there books" gives "are there books", then "is there a book".
    std::u32string first = swapped(verb) + U" there";
    if (plural) first += U" " + article_for(noun);
    std::vector<std::u32string> replacements{first + U" " + std::u32string(noun)};
    for (const NounForm& form : get_new_nouns(*m.args.dictionary, noun, plural)) {
        std::u32string r = std::u32string(verb) + U" there";
        if (!plural) r += U" " + form.article;
        replacements.push_back(r + U" " + form.noun);
    }
    return make_lint(m, whole, replacements, kDisagreement);
}

std::optional<Lint> there_is_lint(const Match& m) {
    // The handlers dereference the dictionary without a check of their own, so this test has to
    // come first.
    if (m.size() < 3 || !m.args.dictionary) return std::nullopt;
    // Every alternative of the pattern ends in the noun, which is why the last token is taken; a
    // new alternative must keep to that.
    std::u32string_view noun = m.text(m.size() - 1);
    if (has_one_form_for_both_numbers(noun)) return std::nullopt;
    // "there are people": the plural of an irregular pair, whatever else the dictionary says.
    const bool verb_plural = std::any_of(m.tokens.begin(), m.tokens.end(), [&](const Token& t) {
        return eq_any_ignore_ascii_case_str(t.get_ch(m.source), {"are", "were"});
    });
    if (verb_plural && IrregularNouns::curated()->singular_of(noun)) return std::nullopt;
    std::u32string_view first = m.text(0);
    // Tested before plain "there", which ends in "e" and so falls through. Looking only at the
    // start and the last letter leaves the form of the apostrophe open.
    if (first.size() >= 5 && starts_with_ignore_ascii_case_str(first, "there") && (first.back() == U's' || first.back() == U'S')) {
        return handle_theres(m, noun);
    }
    if (reads(first, "there")) {
        // The verb is the word after "there", however many whitespace tokens stand between.
        std::size_t verb_at = 1;
        while (verb_at < m.size() && m[verb_at].kind.is_whitespace()) ++verb_at;
        return handle_statement(m, verb_at, noun);
    }
    return handle_question(m, noun);
}

Pattern alternative(std::string_view first, std::string_view second, const Pattern& noun) {
    return seq(first, ws, second, ws, noun);
}

}  // namespace

// Gives the noun's forms in the other number, the irregular one first; `plural` says which number
// is wanted. When nothing is found the list is empty and the handlers offer only the change of
// verb.
std::vector<NounForm> get_new_nouns(const spell::Dictionary& dictionary, std::u32string_view noun, bool plural) {
    std::vector<NounForm> out;
    const auto& irregular = IrregularNouns::curated();
    if (auto form = plural ? irregular->plural_of(noun) : irregular->singular_of(noun)) {
        out.push_back({article_for(*form), std::u32string(*form)});
    }
    for (std::u32string& form : plural ? get_plurals(dictionary, noun) : get_singulars(dictionary, noun)) {
        // Worked out before the form is moved into the result, since it reads the form's letters.
        std::u32string article = article_for(form);
        out.push_back({std::move(article), std::move(form)});
    }
    return out;
}

// Singular verbs are paired only with plural nouns and plural verbs only with singular ones, so a
// match is already a disagreement; the handlers just drop the exceptions and build the repairs.
const RuleRow kThereIsAgreement{
    .name = "ThereIsAgreement",
    .scope = Scope::Sentence,
    .pattern = any_of(alternative("there", "is", kPlural), alternative("there", "was", kPlural),
                      alternative("is", "there", kPlural), alternative("was", "there", kPlural),
                      alternative("there", "are", kSingular), alternative("there", "were", kSingular),
                      alternative("are", "there", kSingular), alternative("were", "there", kSingular),
                      seq(word_set({"there's"}), ws, kPlural)),
    .reads_context = true,
    .make = there_is_lint,
    .kind = LintKind::Agreement,
    .priority = 127,
    .description = "Checks for `is there` and its variants agreeing with singular vs plural subjects",
    .examples = {
        {"There is books on the table.", "There are books on the table."},
    },
    .allows = {"There are sheep in the field.", "There is data on the disk."},
};

}  // namespace lexoran_core::linting::there_is_agreement

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> there_is_agreement_rules() {
    // The returned span points into this array, so it must outlive the call; it is filled once, on
    // the first call.
    static const Rule rules[] = {
        plain("grammar", there_is_agreement::kThereIsAgreement, Takes::Dictionary),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
