// Number after quantifying phrases: "one of the" and the compounds pluralised on their first noun.
#include "rules/grammar/one_of_the.h"

#include "rules/families.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"

namespace lexoran_core::linting::one_of_the {

using namespace kit;

namespace {

// ---- OneOfTheSingular.

// A noun (not possessive) or an adjective, and nothing that reads as a pronoun, a preposition
// or a filler word.
// "one of the two": a number word is no noun to pluralise.
bool is_number_word(const Token& t, std::u32string_view source) {
    // Static, so the expression is built once, on the first call, and shared by later ones.
    static const expr::SpelledNumberExpr number;
    // The expression is given a slice of just this token, so a longer number phrase cannot be
    // matched across its neighbours.
    auto found = number.run(0, Tokens(&t, 1), source);
    return found && found->len() == 1;
}

// This is the repeated element of kOneOfTheSingular's pattern, so the first word it refuses ends
// the run, and the last one it accepts is the word that one_of_the_lint judges. In "one of the
// best student in", the preposition "in" stops the run at "student".
bool is_noun_or_adjective(const Token& t, std::u32string_view source) {
    const DictWordMetadata* m = t.kind.metadata();
    // A word without metadata is refused too; one_of_the_lint looks for such a word right after
    // the match.
    if (!m || is_number_word(t, source)) return false;
    if (!((m->is_noun() && !m->is_possessive_noun()) || m->is_adjective())) return false;
    if (m->preposition || m->is_pronoun()) return false;
    return !eq_any_ignore_ascii_case_str(t.get_ch(source), {"ah", "few", "first", "said", "uh"});
}

// A word without metadata, or whose metadata gives it no word class.
bool is_unplaced(const Token& t) {
    const DictWordMetadata* m = t.kind.metadata();
    return !m || !(m->noun || m->pronoun || m->verb || m->adjective || m->adverb || m->conjunction || m->determiner ||
                   m->preposition);
}

// A word marked both singular and plural does not count, since it may be the singular that needs
// changing. The noun data may be read because is_noun() is tested first.
bool is_plural_only(const DictWordMetadata* m) {
    return m && m->is_noun() && m->is_plural_noun() && !(m->noun->is_singular == true);
}

std::optional<Lint> one_of_the_lint(const Match& m) {
    if (m.size() == 0 || !m.args.dictionary) return std::nullopt;
    // The tail of the pattern can match nothing, so the last token need not be a noun; the tests
    // below turn such matches away.
    const Token& noun = m[m.size() - 1];
    const DictWordMetadata* meta = noun.kind.metadata();
    if (!meta || !meta->is_noun() || is_plural_only(meta) || noun.kind.is_verb_progressive_form()) return std::nullopt;
    // A plural earlier in the phrase already satisfies "one of the", even when another noun
    // follows it.
    for (const Token& t : m.tokens) {
        if (is_plural_only(t.kind.metadata())) return std::nullopt;
    }
    // The remaining checks look past the end of the match, so without context no lint is given.
    if (!m.context) return std::nullopt;
    // A word the dictionary cannot place follows: most likely the head noun it lacks ("one of the
    // major browsers").
    if (m.followed_by_word([](const Token& t, std::u32string_view) { return t.kind.is_word() && is_unplaced(t); })) {
        return std::nullopt;
    }
    // "one of the state-run", "one of the best, ...".
    if (!m.context->after.empty()) {
        // This is the token that directly touches the match, not the next word.
        const TokenKind& after = m.context->after[0].kind;
        if (after.is_comma() || after.is_punctuation_kind(Punctuation::Hyphen)) return std::nullopt;
    }
    std::u32string_view text = m.text(m.size() - 1);
    // These are guesses at the spelling, and the dictionary sorts them out below. "city" gives
    // "citys", "cityes" and "cities"; "knife" gives "knifes", "knifees" and "knives".
    std::vector<std::u32string> candidates{std::u32string(text) + U"s", std::u32string(text) + U"es"};
    if (ends_with_ignore_ascii_case_str(text, "y")) candidates.push_back(std::u32string(text.substr(0, text.size() - 1)) + U"ies");
    if (text.size() >= 2 && ends_with_ignore_ascii_case_str(text, "fe")) {
        candidates.push_back(std::u32string(text.substr(0, text.size() - 2)) + U"ves");
    }
    std::vector<Suggestion> suggestions;
    for (std::u32string& candidate : candidates) {
        // The lookup has to come before the move, which empties the candidate. The order of the
        // guesses is the order of the suggestions.
        const DictWordMetadata* known = m.args.dictionary->get_word_metadata(candidate);
        if (known && known->is_plural_noun()) suggestions.push_back(Suggestion::replace_with_match_case(std::move(candidate), text));
    }
    // When no guess is a known plural, the lint is still requested, with an empty list of
    // suggestions.
    return m.lint(last_token, std::move(suggestions));
}

// ---- PluralWrongWordOfPhrase.

struct CompoundRow {
    // The pattern looks for last_plural, while the correction is put together from first_plural,
    // middle and last.
    std::string_view first, first_plural, middle, last, last_plural;
};
// "flash in the pan" has two rows because its middle part is matched as written, once with a space
// and once with a hyphen.
constexpr CompoundRow kCompounds[] = {
    {"body", "bodies", "in", "white", "whites"},       {"flash", "flashes", "in the", "pan", "pans"},
    {"flash", "flashes", "in-the", "pan", "pans"},     {"line", "lines", "of", "code", "codes"},
    {"part", "parts", "of", "speech", "speeches"},     {"point", "points", "of", "view", "views"},
    {"proof", "proofs", "of", "concept", "concepts"}, {"rule", "rules", "of", "thumb", "thumbs"},
};

// The first noun may have either number but the last must be plural, so "rule of thumbs" and
// "rules of thumbs" match and the correct "rules of thumb" does not.
Pattern compound_alternative(const CompoundRow& row) {
    return seq(word_set({row.first, row.first_plural}), ws_or_hyphen, phrase(row.middle), ws_or_hyphen,
               word_set({row.last_plural}));
}

// The match does not say which alternative was taken, so the row is found again from the first and
// last words. Both "flash" rows pass that test; the earlier one wins, which does no harm because
// the separators are rewritten anyway.
std::optional<Lint> plural_wrong_word_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    std::u32string_view first = m.text(0);
    std::u32string_view last = m.text(m.size() - 1);
    for (const CompoundRow& row : kCompounds) {
        // Both forms are compared because a plural need not begin with its singular: "bodies" does
        // not start with "body".
        const bool first_fits =
            starts_with_ignore_ascii_case_str(first, row.first) || starts_with_ignore_ascii_case_str(first, row.first_plural);
        if (!first_fits || !starts_with_ignore_ascii_case_str(last, row.last)) continue;
        // The token after the first word sets the separator for the whole replacement:
        // "flash-in-the-pans" becomes "flashes-in-the-pan", and "flash in the pans" becomes
        // "flashes in the pan".
        const bool hyphenated = m[1].kind.is_punctuation_kind(Punctuation::Hyphen);
        const char separator = hyphenated ? '-' : ' ';
        std::string middle(row.middle);
        for (char& c : middle) {
            if (c == ' ' || c == '-') c = separator;
        }
        std::string replacement = std::string(row.first_plural) + separator + middle + separator + std::string(row.last);
        return m.lint(whole, {replace(replacement)});
    }
    return std::nullopt;
}

}  // namespace

const RuleRow kOneOfTheSingular{
    .name = "OneOfTheSingular",
    .pattern = seq(words("one of the"), ws, opt(zero_or_more_spaced(adverb), ws),
                   zero_or_more_spaced(token_where(is_noun_or_adjective))),
    .reads_context = true,
    .make = one_of_the_lint,
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The construction `one of the ...` should use a plural noun.",
    .description = "Corrects 'one of the [singular]' to 'one of the [plural]'",
    .examples = {
        {"She is one of the best student.", "She is one of the best students."},
    },
    .allows = {"She is one of the best students."},
};

// The alternatives are listed by index, so a row added to kCompounds is matched only once it is
// also named here.
const RuleRow kPluralWrongWordOfPhrase{
    .name = "PluralWrongWordOfPhrase",
    .pattern = any_of(compound_alternative(kCompounds[0]), compound_alternative(kCompounds[1]),
                      compound_alternative(kCompounds[2]), compound_alternative(kCompounds[3]),
                      compound_alternative(kCompounds[4]), compound_alternative(kCompounds[5]),
                      compound_alternative(kCompounds[6]), compound_alternative(kCompounds[7])),
    .make = plural_wrong_word_lint,
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This phrase is pluralized on the main noun, not on the last noun.",
    .description = "Corrects noun phrases that pluralize the last noun instead of the main noun.",
    .examples = {
        {"These rules of thumbs help.", "These rules of thumb help."},
    },
    .allows = {"These rules of thumb help."},
};

}  // namespace lexoran_core::linting::one_of_the

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The array is static, so the returned span stays valid after the call. OneOfTheSingular must be
// registered with Takes::Dictionary, because its lint function gives nothing without a dictionary.
std::span<const Rule> one_of_the_rules() {
    static const Rule rules[] = {
        chunk("grammar", one_of_the::kOneOfTheSingular, Takes::Dictionary),
        chunk("grammar", one_of_the::kPluralWrongWordOfPhrase),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
