// Possessive rules.
#include "rules/grammar/possessives.h"

#include "common/utf8.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_string.h"

namespace lexoran_core::linting::possessives {

using namespace kit;

namespace {

// A token whose kind carries no metadata counts as not an adverb, so the caller needs no null test
// of its own.
bool tagged_adverb(const Token& t) {
    const DictWordMetadata* m = t.kind.metadata();
    return m && m->pos_tag == UPOS::ADV;
}

// Builds the fix for kPossessiveNoun. Token 0 is the determiner or proper noun, token 2 the
// plural, and the tokens between them whitespace, so "the dogs bone" has "dogs" at index 2. The
// hook makes three refusals before it builds a word: a final adverb, a missing dictionary, and a
// quantifier in the plural's place.
std::optional<Lint> possessive_noun_lint(const Match& m) {
    // The size test has to come first: on an empty match m.size() - 1 would wrap around, and m[2]
    // below needs three tokens. The last token is tested because the pattern may take in two
    // tokens after the noun.
    if (m.size() < 3 || tagged_adverb(m[m.size() - 1]) || !m.args.dictionary) return std::nullopt;
    // "a few problems": a quantifier, not a noun that owns the next.
    if (m[2].kind.is_determiner()) return std::nullopt;
    // One final lowercase "s" is dropped and "'s" added: "dogs" gives "dog" and then "dog's". A
    // plural without that ending keeps all its letters, so "children" gives "children's".
    std::u32string candidate(m.text(2));
    if (!candidate.empty() && candidate.back() == U's') candidate.pop_back();
    candidate += U"'s";
    // Cutting a single letter is only a guess at the singular. "buses" would give "buse's", and
    // the dictionary lookup is what keeps a form it does not list from being offered.
    if (!m.args.dictionary->contains_word(candidate)) return std::nullopt;
    // The lint covers the plural alone, so the determiner and the owned noun stay as typed.
    return m.lint(token(2), {Suggestion::replace_with(std::move(candidate))});
}

// "give you time": "you" after a verb is its object.
bool not_after_verb(const Match& m) {
    // Looks at the word in front of the match, which is outside the pattern. kPossessiveYour sets
    // reads_context along with this hook, as do the other rows here whose hooks ask for
    // neighbouring words.
    return !m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_verb(); });
}

// Used in both branches of kTheMy, hence shared. It holds "her", "your" and "its" too, so both
// orders match them; the_my_lint then drops the ones that stand before "the".
const Pattern kPossessiveDeterminer = shared(word_set({"my", "your", "his", "her", "its", "our", "their"}));

// Serves both orders that kTheMy matches, "the my" and "my the", and offers to keep either word.
std::optional<Lint> the_my_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    // A capital on the second word suggests a name or title, as in "my The Hobbit", so nothing is
    // reported. Text wholly in capitals ("THE MY CAR") is passed over by the same test.
    std::u32string_view last = m.text(2);
    if (!last.empty() && case_of(last.front()) == Case::Upper) return std::nullopt;
    // "give her the book": "her" is the object pronoun. "your the best" and "its the best" are
    // contractions written without their apostrophes, which other rules correct; dropping "the"
    // would leave "your best".
    if (m.is(0, "her") || m.is(0, "your") || m.is(0, "its")) return std::nullopt;
    // Finds which end holds the possessive: in "the my" it is the last token, in "my the" the
    // first. The whole match is then replaced by one word, with the matched text as the model for
    // its case.
    std::u32string_view possessive = m.is(0, "the") ? last : m.text(0);
    std::u32string_view matched = m.text(whole);
    return m.lint(whole, {Suggestion::replace_with_match_case(std::u32string(possessive), matched),
                          Suggestion::replace_with_match_case_str("the", matched)});
}

}  // namespace

// The three sequences must hold together over the same words. The first asks for the shape "the
// dogs bone", the second for a fifth token that can be a noun, and the third bars demonstratives
// ("these dogs") and the listed words in the third and fifth places. A change to the token layout
// of one sequence has to be made in the others and in possessive_noun_lint, which counts on the
// plural at index 2.
const RuleRow kPossessiveNoun{
    .name = "PossessiveNoun",
    .pattern = all_of(seq(upos({UPOS::DET, UPOS::PROPN}), ws,
                          kind_is_but_is_not(&TokenKind::is_plural_nominal, &TokenKind::is_singular_nominal), ws,
                          upos({UPOS::NOUN, UPOS::PROPN}), opt(any_token, any_token)),
                      seq(any_token, any_token, any_token, any_token, noun),
                      seq(unless(KindPredicate(&TokenKind::is_demonstrative_determiner)), any_token,
                          unless(word_set({"flags", "checks", "catches", "you"})), any_token,
                          unless(word_set({"form", "go"})))),
    .make = possessive_noun_lint,
    .kind = LintKind::Miscellaneous,
    .priority = 10,
    .message = "Use an apostrophe and `s` to form a noun’s possessive.",
    .description = "Use an apostrophe and `s` to form a noun’s possessive.",
    .examples = {{"I found the dogs bone.", "I found the dog's bone."}},
    .allows = {"I found the dog's bone."},
};

// The span is "you" alone, so the noun stays: "you car" becomes "your car". The suggestions are
// fixed text, which is why both "a" and "an" are offered whatever noun follows.
const RuleRow kPossessiveYour{
    .name = "PossessiveYour",
    // A noun, not a pronoun: "those of you who disagree".
    .pattern = seq("you", ws,
                   kind_is_but_isnt_any_of_except(&TokenKind::is_nominal,
                                                  {&TokenKind::is_likely_homograph, &TokenKind::is_pronoun},
                                                  WordList({"guys", "what's"}))),
    .reads_context = true,
    .accept = not_after_verb,
    .span = token(0),
    .suggestions = {replace("your"), replace("you're a"), replace("you're an")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "The possessive version of this word is more common in this context.",
    .description = "The possessive form of `you` is more likely before nouns.",
    .allows = {"Your car is red."},
};

// "no one" is two words, so "elses" is token 2 in "someone elses" but token 4 in "no one elses".
// Counting from the end with last_token hits it in both.
const RuleRow kElsePossessive{
    .name = "ElsePossessive",
    .pattern = seq(any_of(word_set({"somebody", "someone", "anybody", "anyone", "everybody", "everyone", "nobody"}),
                          words("no one")),
                   ws, "elses"),
    .span = last_token,
    .suggestions = {replace_exactly("else's")},
    .kind = LintKind::Miscellaneous,
    .priority = 60,
    .message = "Add the missing possessive apostrophe: use `else’s`.",
    .description = "Detects missing apostrophes in phrases like `someone elses book` and suggests the correct "
                   "possessive form `else’s`.",
    .examples = {{"someone elses bag", "someone else's bag"}},
    .allows = {"someone else's bag"},
};

// Both branches match three tokens, with the words at indices 0 and 2, and the_my_lint relies on
// that layout.
const RuleRow kTheMy{
    .name = "TheMy",
    .pattern = any_of(seq("the", ws, kPossessiveDeterminer), seq(kPossessiveDeterminer, ws, "the")),
    .make = the_my_lint,
    .kind = LintKind::Repetition,
    .priority = 127,
    .message = "Use either the definite article 'the' or the possessive. Using both together is ungrammatical in "
               "English.",
    .description = "Flags the definite article used together with a possessive.",
    .examples = {{"the my car", "my car"}},
    .allows = {"my car"},
};

}  // namespace lexoran_core::linting::possessives

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> possessives_rules() {
    // Built on the first call and kept for the life of the program, so the returned span stays
    // valid. kPossessiveNoun is the one row marked as taking a dictionary, since its hook reports
    // nothing without it.
    static const Rule rules[] = {
        chunk("pronouns", possessives::kElsePossessive),
        plain("pronouns", possessives::kPossessiveNoun, Takes::Dictionary),
        chunk("pronouns", possessives::kPossessiveYour),
        chunk("pronouns", possessives::kTheMy),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
