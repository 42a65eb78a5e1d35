// Idioms with a wrong or missing small word.
#include "rules/word_choice/idiom_small_words.h"

#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// The verb and "ways" must stand with nothing but white space between them, so "have a ways to go"
// does not match. Both alternatives of kAWaysToGo build on this one pattern.
const Pattern kHaveWaysToGo = shared(seq(word_set({"have", "had", "has", "having"}), ws, words("ways to go")));

// Reads the six tokens after a match: space, "the", space, ordinal, space, "time". kAccuseOf uses
// it to leave phrases such as "accused me for the first time" alone.
bool is_ordinal_time_tail(Tokens after, std::u32string_view source) {
    static constexpr std::string_view kOrdinals[] = {"first", "second",  "third",  "fourth", "fifth",
                                                     "sixth", "seventh", "eighth", "ninth",  "tenth"};
    // Fixed positions up to after[5] are read below, so a shorter tail has to be turned away
    // first.
    if (after.size() < 6) return false;
    const Token& ordinal = after[3];
    const Number* number = ordinal.kind.as_number();
    // An ordinal is either a number token that carries a suffix, such as "2nd", or one of the
    // spelled words up to "tenth". "Eleventh" in letters does not count, so the phrase around it
    // is still flagged.
    bool is_ordinal = (number && number->suffix) || eq_any_ignore_ascii_case_str(ordinal.get_ch(source), kOrdinals);
    return after[0].kind.is_whitespace() && eq_str(after[1].get_ch(source), "the") &&
           after[2].kind.is_whitespace() && is_ordinal && after[4].kind.is_whitespace() &&
           eq_str(after[5].get_ch(source), "time");
}

}  // namespace

// After "still" the idiom is taken as meant whatever follows. Without "still" it must end the text
// or run on with one of the listed words, so "They have ways to go abroad" is left alone.
const RuleRow kAWaysToGo{
    .name = "AWaysToGo",
    .pattern = any_of(seq("still", ws, kHaveWaysToGo),
                      seq(kHaveWaysToGo,
                          any_of(anchor_end, seq(ws, any_of(word_set({"before", "but", "though"}), words("in order to"),
                                                           words("to be")))))),
    .make = [](const Match& m) -> std::optional<Lint> {
        // The verb's position depends on the alternative that matched, so it is found from "ways".
        // In "still have ways to go" that word is token 4 and the verb token 2; in "have ways to
        // go" they are 2 and 0. The article is then inserted after the verb. The test for at least
        // 2 keeps the subtraction from going negative.
        auto ways = m.only_token_index("ways");
        if (!ways || *ways < 2) return std::nullopt;
        return m.lint(token(static_cast<int>(*ways) - 2));
    },
    .suggestions = {insert_after(" a")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom requires the word `a`.",
    .description = "Corrects the idiom `a ways to go` when the indefinite article is missing.",
    .examples = {{"We still have ways to go.", "We still have a ways to go."}},
    .allows = {"We still have a long way to go."},
};

// Just an object pronoun may stand between verb and preposition, so "accused the man for" does not
// match. "For" is token 2 without the pronoun and token 4 with it, which is why the span is given
// as the last token.
const RuleRow kAccuseOf{
    .name = "AccuseOf",
    // Matched from the verb, so that the rule is tried only there; the word before it is read
    // from the context.
    .pattern = seq(word_set({"accuse", "accused", "accuses", "accusing"}), opt(ws, object_pronoun), ws, "for"),
    .reads_context = true,
    // A word must come before the verb ("Accused him for lying." at a chunk start is left
    // alone), but not "the": "the accused for" is the person. "accused me for the first time" is
    // about the occasion, not the charge.
    .accept = [](const Match& m) {
        // With no context there are no neighbours to judge by, and the match is accepted on its
        // own words.
        if (!m.context) return true;
        bool after_word = m.preceded_by_word([](const Token& t, std::u32string_view s) {
            return t.kind.is_word() && !eq_str(t.get_ch(s), "the");
        });
        // The tail starts right after "for", so its first token is the space before "the", as
        // is_ordinal_time_tail expects.
        return after_word && !is_ordinal_time_tail(m.context->after, m.source);
    },
    .span = last_token,
    .suggestions = {replace("of")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct preposition is `of`, not `for`.",
    .description = "Corrects `accuse for` to `accuse of`.",
    .examples = {{"They accused him for lying.", "They accused him of lying."}},
    .allows = {"She accused me for the first time."},
};

// The row carries no suggestions, because the repair needs a subject or another verb form that the
// text does not supply. Token 0 fills all three placeholders, so "allows to build" is told to put
// a subject between `allows` and `to`. "Allowed" is not in the set, which keeps "is allowed to go"
// out.
const RuleRow kAllowTo{
    .name = "AllowTo",
    .pattern = seq(word_set({"allow", "allowing", "allows"}), ws, "to", opt(ws, adverb), ws, any_word),
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "For correct usage, either add a subject between `{}` and `to` (e.g., `{} someone to do`) or use the "
               "present participle (e.g., `{} doing`).",
    .message_fills = {token(0), token(0), token(0)},
    .description = "Flags erroneous usage of `allow to` without a subject.",
    .allows = {"The tool allows you to check the files."},
};

// The exception looks two tokens past the three matched ones: four tokens of any sort, then a
// verb. In "arrived to see" the fifth token is "see" and the match is dropped; in "arrived to the
// station" it is "the" and the match stands.
const RuleRow kArriveTo{
    .name = "ArriveTo",
    // "arrived to see the show" says why, not where.
    .pattern = but_not(seq(word_set({"arrive", "arrived", "arrives", "arriving"}), ws, "to"),
                       seq(any_token, any_token, any_token, any_token, verb_lemma)),
    .span = token(2),
    .suggestions = {replace("at"), replace("in")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "If the noun is a destination, use 'at' or 'in' instead of 'to'.",
    .description = "Suggests `at` or `in` instead of `to` after `arrive` when a destination follows.",
    .examples = {{"They arrived to the station late.", "They arrived at the station late."}},
    .allows = {"They arrived to see the show."},
};

const RuleRow kAsHow{
    .name = "AsHow",
    .pattern = words("as how"),
    .reads_context = true,
    // "the same as how" and "as good as how" compare, and "such as how" gives an example; none
    // needs "to".
    .accept = [](const Match& m) {
        if (!m.context) return true;
        Tokens before = m.context->before;
        // One word back is enough to rule out "the same as how" and "such as how".
        if (m.preceded_by_word([](const Token& t, std::u32string_view s) {
                return eq_any_ignore_ascii_case_str(t.get_ch(s), {"same", "such"});
            })) {
            return false;
        }
        std::size_t n = before.size();
        // For "as good as how" the last four tokens before the match are "as", space, "good",
        // space. The length is tested first because n is unsigned, and n - 4 would wrap on a
        // shorter context.
        return !(n >= 4 && eq_str(before[n - 4].get_ch(m.source), "as") && before[n - 3].kind.is_whitespace() &&
                 before[n - 2].kind.is_adjective() && before[n - 1].kind.is_whitespace());
    },
    .suggestions = {replace("as to how")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Consider rephrasing to 'as to how'",
    .description = "Corrects `as how` to `as to how`.",
    .examples = {{"I wonder as how he did it.", "I wonder as to how he did it."}},
    .allows = {"It is the same as how it was."},
};

// Each row names the token that holds "allowed": 4 after "will not", 2 after "won't". Replacing
// that token alone keeps the writer's negation, and a "be" already in place stops the pattern from
// matching.
const RuleRow kBeAllowed{
    .name = "BeAllowed",
    .pattern = rows<TokenRange>({
        {seq("will", ws, word_set({"not"}), ws, "allowed", ws, "to", ws, verb), token(4)},
        {seq("won't", ws, "allowed", ws, "to", ws, verb), token(2)},
    }),
    .span = row_range,
    .suggestions = {replace("be allowed")},
    .kind = LintKind::Grammar,
    .priority = 31,
    .message = "Add `be` so this reads `be allowed`.",
    .description = "Ensures the passive form uses `be allowed` after future negatives.",
    .examples = {{"You will not allowed to enter.", "You will not be allowed to enter."}},
    .allows = {"You will not be allowed to enter."},
};

// Replacing token 0 alone keeps the adjective, so "on sheer accident" becomes "by sheer accident".
// Other words in between, as in "on an accident", prevent a match.
const RuleRow kByAccident{
    .name = "ByAccident",
    .pattern = seq("on", ws, opt(word_set({"complete", "happy", "literal", "mere", "pure", "sheer", "total"}), ws),
                   "accident"),
    .span = token(0),
    .suggestions = {replace("by")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Did you mean `by accident`?",
    .description = "Incorrect preposition: `by accident` is the idiomatic expression.",
    .examples = {{"We met on accident.", "We met by accident."}},
    .allows = {"We met by accident at the station."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The array is built on the first call and lives until the program ends, so the returned span
// stays valid. A row defined above joins the family only by being listed here.
std::span<const Rule> idiom_small_words_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kAWaysToGo),
        chunk("word_choice", word_choice::kAccuseOf),
        chunk("word_choice", word_choice::kAllowTo),
        chunk("word_choice", word_choice::kArriveTo),
        chunk("word_choice", word_choice::kAsHow),
        chunk("word_choice", word_choice::kBeAllowed),
        chunk("word_choice", word_choice::kByAccident),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
