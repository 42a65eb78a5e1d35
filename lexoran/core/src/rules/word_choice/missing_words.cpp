// Missing words, joined words and word forms.
#include "rules/word_choice/missing_words.h"

#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/indefinite_article.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// The rules here are data: each RuleRow joins a token pattern with either a fixed span and
// suggestions or a make function that builds the lint from the match. Fixed rows serve where the
// place and the wording are known beforehand; make functions look the matched word up in a small
// table, measure the match or ask for the sound of a word, and return nullopt to stay silent.
// Token indices count whitespace too, so the second word of a phrase is token 2.
// missing_words_rules gathers the rows into the span that callers get.
struct PronounPossessive {
    std::u32string_view pronoun;  // as written
    std::string_view possessive;
};

constexpr PronounPossessive kPossessives[] = {
    {U"me", "mine"}, {U"us", "ours"}, {U"them", "theirs"}, {U"you", "yours"}, {U"him", "his"},
};

// One form of "become" with the forms of "go" that may stand in for it. The list has two entries
// where one spelling does two jobs: "become missing" wants "go", but "has become missing" wants
// "gone".
struct MissingForms {
    std::string_view become;
    std::vector<std::string_view> go;
};

// The first column must keep the same four words as the word_set in kGoMissing; a form present
// only in the pattern would match and then give no lint.
const MissingForms kGoForms[] = {
    {"became", {"went"}},
    {"become", {"go", "gone"}},
    {"becomes", {"goes"}},
    {"becoming", {"going"}},
};

// "missing persons", "a missing child": the adjective before what is missing.
bool is_missing_one(const Token& token, std::u32string_view source) {
    // Plural nouns are known by their tag, while only these two singulars count, so "became
    // missing persons" is spared and "became missing last year" is still flagged.
    return token.kind.is_plural_noun() || eq_any_ignore_ascii_case_str(token.get_ch(source), {"child", "person"});
}

}  // namespace

// The phrase must end the searched text or run on into "and" or "but", which leaves "for first
// time buyers" alone, where "first time" describes a noun. The inserted " the" carries its own
// leading space because it goes directly after "for", ahead of the space already there.
const RuleRow kForTheNthTime{
    .name = "ForTheNthTime",
    .pattern = seq("for", ws,
                   word_set({"first",       "second",     "third",      "fourth",     "fifth",      "sixth",
                             "seventh",     "eighth",     "ninth",      "tenth",      "eleventh",   "twelfth",
                             "thirteenth",  "fourteenth", "fifteenth",  "sixteenth",  "seventeenth", "eighteenth",
                             "nineteenth",  "twentieth",  "thirtieth",  "fortieth",   "fiftieth",   "sixtieth",
                             "seventieth",  "eightieth",  "ninetieth",  "hundredth",  "thousandth", "millionth",
                             "billionth",   "nth",        "umpteenth",  "zeroth",     "zeroeth"}),
                   ws, "time", any_of(anchor_end, seq(ws, word_set({"and", "but"})))),
    .span = token(0),
    .suggestions = {insert_after(" the")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The standard form of this construction requires the word 'the' to precede the ordinal.",
    .description = "Corrects missing `the` for occasions like `for third time` -> `for the third time`.",
    .examples = {{"I told him for third time.", "I told him for the third time."}},
    .allows = {"I told him for the third time."},
};

const RuleRow kFriendOfMe{
    .name = "FriendOfMe",
    .pattern = seq(word_set({"friend", "friends", "enemy", "enemies"}), ws, "of", ws, object_pronoun),
    .make = [](const Match& m) -> std::optional<Lint> {
        // The pattern is five tokens long, friend, space, of, space, pronoun, which puts the
        // pronoun at index 4.
        std::u32string_view pronoun = m.text(4);
        for (const PronounPossessive& r : kPossessives) {
            // The comparison is exact, so a pronoun in capitals, or one without a row in the
            // table, falls through to nullopt.
            if (pronoun != r.pronoun) continue;
            auto lint = m.lint(token(4), {replace(r.possessive)});
            // The row's own message has unfilled `{}` places, so the text is built here; for "me"
            // it reads "Use `mine` instead of `me`." The lint may be empty and is tested before it
            // is touched.
            if (lint) {
                lint->message = "Use `" + std::string(r.possessive) + "` instead of `" + common::utf8::encode(pronoun) +
                                "`.";
            }
            return lint;
        }
        return std::nullopt;
    },
    .kind = LintKind::Grammar,
    .priority = 31,
    .message = "Use `{}` instead of `{}`.",
    .description = "Corrects wrong pronoun usage in constructions like `a friend of me`.",
    .examples = {{"He is a friend of me.", "He is a friend of mine."}},
    .allows = {"He is a friend of mine."},
};

// In the exception, the three any_token entries step over the verb, the space and "missing", so
// that is_missing_one tests the word that follows.
const RuleRow kGoMissing{
    .name = "GoMissing",
    .pattern = but_not(seq(word_set({"become", "became", "becomes", "becoming"}), ws, "missing"),
                       seq(any_token, any_token, any_token, ws, token_where(is_missing_one))),
    .make = [](const Match& m) -> std::optional<Lint> {
        for (const MissingForms& row : kGoForms) {
            if (!m.is(0, row.become)) continue;
            std::vector<Fix> fixes;
            for (std::string_view go : row.go) fixes.push_back(replace(go));
            // Only the verb is replaced and "missing" stays. For "become" the lint offers both
            // "go" and "gone", since the match doesn't show which is meant.
            return m.lint(token(0), std::span<const Fix>(fixes));
        }
        return std::nullopt;
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The idiomatic expression is `go missing`.",
    .description = "Corrects `become missing` to `go missing`.",
    .examples = {{"He became missing last year.", "He went missing last year."}},
    .allows = {"They became missing persons."},
};

const RuleRow kHandful{
    .name = "Handful",
    .pattern = seq("hand", one_or_more(ws_or_hyphen), "full", one_or_more(ws_or_hyphen), "of"),
    .make = [](const Match& m) -> std::optional<Lint> {
        // From "hand" to the last word before "of".
        int last = static_cast<int>(m.size()) - 2;
        // Separators may repeat, so the index of "full" isn't fixed. In "hand full of" there are
        // five tokens: last starts at 3, the space, and stops at 2, which is "full".
        while (last > 0 && (m[last].kind.is_whitespace() || m[last].kind.is_punctuation_kind(Punctuation::Hyphen))) {
            --last;
        }
        // The separator before "of" stays outside the span, so "hand full of" becomes "handful of"
        // with its space kept.
        return m.lint(tokens(0, last), {replace("handful").matching_case_of(token(0))});
    },
    .kind = LintKind::BoundaryError,
    .priority = 31,
    .message = "Write this quantity as the single word `handful`.",
    .description = "Keeps the palm-sized quantity expressed by `handful` as one word.",
    .examples = {{"A hand full of coins fell.", "A handful of coins fell."}},
    .allows = {"My hand is full of coins."},
};

const RuleRow kHaveAHardTime{
    .name = "HaveAHardTime",
    .pattern = seq(word_set({"have", "had", "has", "having"}), opt(ws, word_set({"extremely", "real"})), ws,
                   words("hard time")),
    .make = [](const Match& m) -> std::optional<Lint> {
        using indefinite_article::InitialSound;
        // Token 2 is the word the article will stand before, either "hard" or the optional
        // "extremely" or "real". That gives "a hard time" but "an extremely hard time". If the
        // sound can't be determined, no lint is made.
        auto sound = indefinite_article::starts_with_vowel(m.text(2), m.args.dialect);
        if (!sound) return std::nullopt;
        switch (*sound) {
            // The article goes after the space at token 1, so it brings a trailing space, unlike
            // the insertions after a word in this family.
            case InitialSound::Vowel: return m.lint(token(1), {insert_after("an ")});
            case InitialSound::Consonant: return m.lint(token(1), {insert_after("a ")});
            case InitialSound::Either: return m.lint(token(1), {insert_after("a "), insert_after("an ")});
        }
        return std::nullopt;
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom requires the indefinite article `a`.",
    .description = "Corrects `have hard time` to `have a hard time`.",
    .examples = {{"I had hard time sleeping.", "I had a hard time sleeping."}},
    .allows = {"I had a hard time sleeping."},
};

// The next word must be tagged as a verb and not also as a noun, which keeps "here by the door"
// out. That word only gives evidence; the span covers "here", the space and "by".
const RuleRow kHereby{
    .name = "Hereby",
    .pattern = seq(words("here by"), ws, kind_is_but_is_not(&TokenKind::is_verb, &TokenKind::is_noun)),
    .span = tokens(0, 2),
    .suggestions = {replace("hereby")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Did you mean the closed compound `hereby`?",
    .description = "`Here by` in some contexts should be `hereby`",
    .examples = {{"I here by declare it open.", "I hereby declare it open."}},
    .allows = {"Sit here by the door."},
};

// Each auxiliary is tied to the subjects that agree with it, and "did" takes both groups, so "how
// does they compared" is not matched.
const RuleRow kHowDoesCompared{
    .name = "HowDoesCompared",
    .pattern = seq("how", ws,
                   any_of(seq("do", ws, word_set({"these", "they", "those"})),
                          seq("does", ws, word_set({"it", "that", "this"})),
                          seq("did", ws, word_set({"it", "that", "these", "they", "this", "those"}))),
                   ws, word_set({"compared", "compares"})),
    .span = last_token,
    .suggestions = {replace("compare")},
    .kind = LintKind::Grammar,
    .priority = 127,
    .message = "Use the base form of the verb `compare`.",
    .description = "Corrects `how do/does/did X compared/compares to Y` to use `compare`.",
    .examples = {{"How does it compared to the old one?", "How does it compare to the old one?"}},
    .allows = {"How does it compare to the old one?"},
};

// The progressive verb is the sign that "of" was dropped. The insertion follows "favour" or
// "favor" at token 2 and leaves the space before the verb in place.
const RuleRow kInFavourOfDoing{
    .name = "InFavourOfDoing",
    .pattern = seq("in", ws, word_set({"favour", "favor"}), ws, verb_progressive_form),
    .span = token(2),
    .suggestions = {insert_after(" of")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The word `of` is missing.",
    .description = "Corrects missing `of` in `in favor/favour of doing`, etc.",
    .examples = {{"We are in favour voting now.", "We are in favour of voting now."}},
    .allows = {"We are in favour of voting now."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The array is built on the first call and lives until the program ends, so the returned span
// stays valid. kHaveAHardTime is the one entry with a Takes argument and the one rule here whose
// make reads the dialect.
std::span<const Rule> missing_words_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kForTheNthTime),
        chunk("word_choice", word_choice::kFriendOfMe),
        chunk("word_choice", word_choice::kGoMissing),
        chunk("word_choice", word_choice::kHandful),
        chunk("word_choice", word_choice::kHaveAHardTime, Takes::American),
        chunk("word_choice", word_choice::kHereby),
        chunk("word_choice", word_choice::kHowDoesCompared),
        chunk("word_choice", word_choice::kInFavourOfDoing),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
