// Prepositions and articles in fixed phrases.
#include "rules/word_choice/fixed_phrases.h"

#include <algorithm>
#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Whom one is jealous of: an unknown word (a name), or a noun or pronoun that is no preposition.
bool is_rival(const TokenKind& kind) {
    if (!kind.is_word()) return false;
    if (!kind.metadata()) return true;
    return (kind.is_noun() || kind.is_pronoun()) && !kind.is_preposition();
}

// The floors of a building: "third", "ground", "top", "2nd".
bool is_floor_word(const Token& token, std::u32string_view source) {
    static constexpr std::string_view kFloorWords[] = {
        "first",      "second",     "third",      "fourth",     "fifth",      "sixth",    "seventh",
        "eighth",     "ninth",      "tenth",      "eleventh",   "twelfth",    "thirteenth", "fourteenth",
        "fifteenth",  "sixteenth",  "seventeenth", "eighteenth", "nineteenth", "twentieth", "thirtieth",
        "fortieth",   "fiftieth",   "hundredth",  "ground",     "top",        "bottom",   "upper",
        "lower",      "same",       "next",
    };
    const Number* number = token.kind.as_number();
    if (number) return number->suffix.has_value();
    return eq_any_ignore_ascii_case_str(token.get_ch(source), kFloorWords);
}

const Pattern kAtTheFloor = shared(seq(word_set({"in", "at"}), ws, "the", ws, token_where(is_floor_word), ws, "floor"));

}  // namespace

const RuleRow kJealousOf{
    .name = "JealousOf",
    .pattern = seq("jealous", ws, "from", ws, opt(determiner, ws), KindPredicate(is_rival)),
    .span = token(2),
    .suggestions = {replace("of")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Use `of` after `jealous`.",
    .description = "Encourages the standard preposition after `jealous`.",
    .examples = {{"I was jealous from my sister.", "I was jealous of my sister."}},
    .allows = {"I was jealous of my sister."},
};

const RuleRow kJumpTheGun{
    .name = "JumpTheGun",
    .pattern = but_not(seq(word_set({"jump", "jumped", "jumping", "jumps"}), ws, word_set({"a", "an", "the"}), ws,
                           word_set({"gun", "guns"})),
                       seq(any_token, any_token, "the", ws, "gun")),
    .span = tokens(2, -1),
    .suggestions = {replace("the gun")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct idiom is `jump the gun`",
    .description = "Detects incorrect usage of the `jump the gun` idiom.",
    .examples = {{"They jumped a gun.", "They jumped the gun."}},
    .allows = {"Do not jump the gun."},
};

const RuleRow kLittleKnown{
    .name = "LittleKnown",
    .pattern = seq(word_set({"it's", "its"}), ws, opt("a", ws), "little", ws_or_hyphen, "known", ws,
                   word_set({"fact", "that"})),
    .make = [](const Match& m) -> std::optional<Lint> {
        const bool fact = starts_with_ignore_ascii_case_str(m.text(last_token), "f");
        if (m.size() == 7 && fact) return m.lint(token(0), {insert_after(" a")});
        if (m.size() == 9 && starts_with_ignore_ascii_case_str(m.text(last_token), "t")) {
            auto lint = m.lint(tokens(1, 2), {remove()});
            if (lint) lint->message = "Remove the indefinite article `a`.";
            return lint;
        }
        return std::nullopt;
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Insert the indefinite article `a`.",
    .description = "Corrects a missing or extra `a` in `it's a little-known fact`.",
    .examples = {{"It's little known fact.", "It's a little known fact."}},
    .allows = {"It's little known that he left."},
};

const RuleRow kLongTimeAgo{
    .name = "LongTimeAgo",
    // Matched from "long", so that the rule is tried only there; the chunk's start or the word
    // before, other than "a", is read from the context.
    .pattern = words("long time ago"),
    .reads_context = true,
    .accept = [](const Match& m) {
        if (!m.context) return false;
        Tokens before = m.context->before;
        bool at_start = std::none_of(before.begin(), before.end(), [](const Token& t) { return t.kind.is_word_like(); });
        if (at_start) return true;
        if (before.size() < 2 || !before.back().kind.is_whitespace()) return false;
        // "so long time ago": an article after "so", "too" or "how" would not mend it.
        std::u32string_view word = before[before.size() - 2].get_ch(m.source);
        bool is_word = before[before.size() - 2].kind.is_word();
        return !(is_word && eq_any_ignore_ascii_case_str(word, {"a", "so", "too", "how"}));
    },
    .suggestions = {replace("a long time ago")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct phrase is `a long time ago`.",
    .description = "Corrects the missing article `a` in the phrase `long time ago`.",
    .examples = {{"I met her long time ago.", "I met her a long time ago."}},
    .allows = {"It was a long time ago.", "It was so long ago."},
};

const RuleRow kMeansALotTo{
    .name = "MeansALotTo",
    .pattern = seq(word_set({"mean", "means", "meant"}), ws, any_of(phrase("a lot"), word_set({"alot", "lot"})), ws,
                   "for"),
    .make = [](const Match& m) -> std::optional<Lint> {
        if (m.size() == 5) return m.lint(tokens(2, 4), {replace("a lot to")});
        if (m.size() != 7) return std::nullopt;
        auto lint = m.lint(token(6), {replace("to")});
        if (lint) lint->message = "The correct preposition in this phrase is `to`.";
        return lint;
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "In this phrase the correct spelling is `a lot` and the correct preposition is `to`.",
    .description = "Corrects wrong variants of `means a lot for [someone]` to `means a lot to [someone]`.",
    .examples = {{"It means alot for me.", "It means a lot to me."}},
    .allows = {"It means a lot to me."},
};

const RuleRow kNailInCoffin{
    .name = "NailInCoffin",
    .pattern = seq(word_set({"final", "last"}), ws, word_set({"nail", "nails"}), ws, "on", ws, determiner, ws,
                   word_set({"coffin", "coffins"})),
    .span = the_only_token("on"),
    .suggestions = {replace("in")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom uses the preposition `in` rather than `on`",
    .description = "Corrects `nail on the coffin` to `nail in the coffin`",
    .examples = {{"It was the last nail on the coffin.", "It was the last nail in the coffin."}},
    .allows = {"It was the last nail in the coffin."},
};

const RuleRow kNoMatchFor{
    .name = "NoMatchFor",
    .pattern = seq(any_of(be, word_set({"i'm", "we're", "you're", "he's", "she's", "it's", "they're", "im", "were",
                                        "youre", "hes", "shes", "its", "theyre"})),
                   ws, "no", ws, "match", ws, preposition),
    .reads_context = true,
    // "there is no match in the list": nothing was found, no contest is meant.
    .accept = [](const Match& m) {
        bool after_there =
            m.preceded_by_word([](const Token& t, std::u32string_view s) { return eq_str(t.get_ch(s), "there"); });
        return !m.is(m.size() - 1, "for") && !after_there;
    },
    .span = tokens(2, -1),
    .suggestions = {replace("no match for")},
    .kind = LintKind::WordChoice,
    .priority = 55,
    .message = "If you mean the idiom, it's `no match for`.",
    .description = "No match for",
    .examples = {{"He is no match to her.", "He is no match for her."}},
    .allows = {"She is no match for him.", "The command fails when there is no match in the file."},
};

const RuleRow kOnFloor{
    .name = "OnFloor",
    // "looked up at the top floor" and "stopped at the second floor" say where, not on which.
    .pattern = longest_of(kAtTheFloor,
                          seq(longest_of(seq(word_set({"look", "looking", "looks", "looked"}), ws, "up"),
                                         word_set({"stop", "stopping", "stops", "stopped"})),
                              ws, kAtTheFloor)),
    .accept = [](const Match& m) { return m.is(0, "in") || m.is(0, "at"); },
    .span = token(0),
    .suggestions = {replace("on")},
    .kind = LintKind::WordChoice,
    .priority = 63,
    .message = "Corrects `{}` to `on` when talking about position inside a building",
    .message_fills = {token(0)},
    .description = "This rule identifies incorrect uses of the prepositions `in` or `at` when referring to locations "
                   "inside a building and recommends using `on the floor` instead.",
    .examples = {{"I live in the third floor.", "I live on the third floor."}},
    .allows = {"He looked up at the top floor."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> fixed_phrases_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kJealousOf),
        chunk("word_choice", word_choice::kJumpTheGun),
        plain("word_choice", word_choice::kLittleKnown),
        chunk("word_choice", word_choice::kLongTimeAgo),
        chunk("word_choice", word_choice::kMeansALotTo),
        chunk("word_choice", word_choice::kNailInCoffin),
        chunk("word_choice", word_choice::kNoMatchFor),
        chunk("word_choice", word_choice::kOnFloor),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
