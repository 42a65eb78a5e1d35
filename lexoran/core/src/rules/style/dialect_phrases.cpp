// Dialect-dependent phrase rules.
#include "rules/style/dialect_phrases.h"

#include <array>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::dialect_phrases {

using namespace kit;

namespace {

// Each rule here pairs a pattern with a make hook that reads the dialect from the match's
// arguments. The pattern finds a candidate phrase; the hook then either declines with an empty
// optional or builds a lint with suggestions and its own message. Hooks pick tokens by position,
// counting spaces as tokens, so a change to a pattern has to be carried into its hook. The
// function at the end of the file hands the finished rows out for registration.
std::string dialect_name(const Match& m) { return std::string(display_name(m.args.dialect)); }

// Token 0 is the word before the preposition, token 1 the space, token 2 the preposition. British
// English has "in" flagged and every other dialect "on", so the dialect's own form falls out at
// the `eq_str` test.
std::optional<Lint> cards_lint(const Match& m) {
    if (m.size() < 3) return std::nullopt;
    const std::u32string_view word = m.text(2);
    // The reads of `word[0]` and `word[1]` below rely on this length.
    if (word.size() != 2) return std::nullopt;
    const bool british = m.args.dialect == Dialect::British;
    if (!eq_str(word, british ? "in" : "on")) return std::nullopt;
    char32_t first = word[0];
    // "in" and "on" differ only in the first letter, so that letter is swapped for one of the same
    // case and the second is kept: "on" gives "in", and "ON" gives "IN".
    switch (first) {
        case U'I': first = U'O'; break;
        case U'O': first = U'I'; break;
        case U'i': first = U'o'; break;
        case U'o': first = U'i'; break;
        default: return std::nullopt;
    }
    std::u32string other{first, word[1]};
    auto lint = m.lint(token(2), {Suggestion::replace_with(other)});
    if (lint) {
        lint->message = "Use `" + common::utf8::encode(other) + " the cards` instead of `" + common::utf8::encode(word) +
                        " the cards` in " + dialect_name(m) + " English.";
    }
    return lint;
}

// The token count tells which form matched: "out the window" is three words and two spaces, 5
// tokens, while "out of the window" has 7. A dialect named in neither branch gets no lint for
// either form.
std::optional<Lint> window_lint(const Match& m) {
    const Dialect d = m.args.dialect;
    if (m.size() == 5 && d == Dialect::British) {
        // The inserted text brings its own leading space and goes in after "out", so the space
        // already before "the" still separates the words.
        auto lint = m.lint(token(0), {Suggestion::insert_after(U" of")});
        if (lint) lint->message = "If this is the idiom about abandoning a plan, consider using `of` in British English";
        return lint;
    }
    if (m.size() == 7 && (d == Dialect::American || d == Dialect::Canadian || d == Dialect::Australian)) {
        // Tokens 1 and 2 are a space and "of". Taking out both leaves a single space between "out"
        // and "the".
        auto lint = m.lint(tokens(1, 2), {Suggestion::remove()});
        if (lint) {
            lint->message = "If this is the idiom about abandoning a plan, it's more usual to leave out `of` in " +
                            dialect_name(m) + " English";
        }
        return lint;
    }
    return std::nullopt;
}

// One verb form and what to put in its place. An empty string in `replacements` marks an unused
// slot.
struct LookForm {
    std::string_view form;
    bool take;  // a form of "take"
    std::array<std::string_view, 2> replacements;
};

// Only "had" fills both slots, since it stands for both "took" and "taken".
constexpr std::array<LookForm, 9> kLookForms = {{
    {"have", false, {"take", ""}},
    {"has", false, {"takes", ""}},
    {"had", false, {"took", "taken"}},
    {"having", false, {"taking", ""}},
    {"take", true, {"have", ""}},
    {"takes", true, {"has", ""}},
    {"took", true, {"had", ""}},
    {"taken", true, {"had", ""}},
    {"taking", true, {"having", ""}},
}};

// British and Australian English are steered towards "have a look", the others towards "take".
std::optional<Lint> look_lint(const Match& m) {
    // Selects the half of the table that applies: rows with `take` set for these two dialects, the
    // "have" rows for the rest.
    const bool flags_take = m.args.dialect == Dialect::Australian || m.args.dialect == Dialect::British;
    const std::u32string_view verb = m.text(0);
    for (const LookForm& row : kLookForms) {
        // A verb the dialect prefers matches a row of the wrong half, is skipped, and ends in the
        // empty return below. "Take a look" in American English goes that way.
        if (!eq_str(verb, row.form) || row.take != flags_take) continue;
        std::vector<Suggestion> suggestions;
        std::string listed;
        for (std::string_view replacement : row.replacements) {
            if (replacement.empty()) continue;
            suggestions.push_back(Suggestion::replace_with_match_case_str(replacement, verb));
            // For "had" in American English this builds "`took a look` or `taken a look`".
            if (!listed.empty()) listed += " or ";
            listed += "`" + std::string(replacement) + " a look`";
        }
        auto lint = m.lint(token(0), std::move(suggestions));
        if (lint) {
            lint->message = dialect_name(m) + " English prefers " + listed + " over `" + std::string(row.form) +
                            " a look`.";
        }
        return lint;
    }
    return std::nullopt;
}

std::optional<Lint> favourite_lint(const Match& m) {
    const std::u32string_view matched = m.text(whole);
    std::string t = common::utf8::encode(matched);
    // Lower-casing first lets the test for a final "s" work on "FAVS" too, and gives the message
    // its lower-case form.
    for (char& c : t) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Every dialect but American gets the "our" spelling.
    std::string expansion = m.args.dialect == Dialect::American ? "favorite" : "favourite";
    if (t.ends_with('s')) expansion += 's';
    // The case comes from the text as written, not from the lowered copy.
    auto lint = m.lint(whole, {Suggestion::replace_with_match_case_str(expansion, matched)});
    if (lint) lint->message = "Use `" + expansion + "` instead of `" + t + "`.";
    return lint;
}

}  // namespace

// With "not" among the openers, "is not on the cards" can match from "not" onwards, which still
// leaves the preposition at token 2, where the hook looks for it.
const RuleRow kInOnTheCards{
    .name = "InOnTheCards",
    .pattern = seq(any_of(Pattern(be), word_set({"isn't", "it's", "wasn't", "weren't", "not", "isnt", "its", "wasnt",
                                                 "werent"})),
                   ws, word_set({"in", "on"}), phrase(" the cards")),
    .make = cards_lint,
    .kind = LintKind::Regionalism,
    .priority = 63,
    .description = "Corrects either `in the cards` or `on the cards` to the other, depending on the dialect.",
    .examples = {{"It is on the cards.", "It is in the cards."}},
    .allows = {"It is in the cards."},
};

// The optional part adds exactly two tokens, a space and "of", and `window_lint` depends on that
// difference.
const RuleRow kOutOfTheWindow{
    .name = "OutOfTheWindow",
    .pattern = seq("out", opt(ws, "of"), ws, "the", ws, "window"),
    .make = window_lint,
    .kind = LintKind::Regionalism,
    .priority = 127,
    .description = "A linter for the idiom `out (of) the window`.",
    .examples = {{"They threw it out of the window.", "They threw it out the window."}},
    .allows = {"They threw it out the window."},
};

const RuleRow kHaveTakeALook{
    .name = "HaveTakeALook",
    .pattern = seq(word_set({"have", "had", "has", "having", "take", "took", "taken", "takes", "taking"}), ws,
                   phrase("a look")),
    .make = look_lint,
    .kind = LintKind::Regionalism,
    .priority = 63,
    .description = "Corrects either `have a look` or `take a look` to the other, depending on the dialect.",
    .examples = {{"Have a look.", "Take a look."}},
    .allows = {"Take a look."},
};

const RuleRow kExpandFavourite{
    .name = "ExpandFavourite",
    .pattern = any_of(unmixed("fav"), unmixed("favs"), unmixed("fave"), unmixed("faves")),
    .make = favourite_lint,
    .kind = LintKind::Style,
    .priority = 127,
    .description = "Expands the abbreviations `fav` and `fave` to the full word `favorite` or `favourite` for "
                   "clarity.",
    .examples = {{"This is my fav song.", "This is my favorite song."}},
};

}  // namespace lexoran_core::linting::dialect_phrases

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> dialect_phrases_rules() {
    // The returned span points into this array, so it needs static storage; it is built on the
    // first call.
    static const Rule rules[] = {
        chunk("style", dialect_phrases::kExpandFavourite, Takes::American),
        plain("miscellaneous", dialect_phrases::kHaveTakeALook, Takes::American),
        plain("miscellaneous", dialect_phrases::kInOnTheCards, Takes::American),
        chunk("regionalisms", dialect_phrases::kOutOfTheWindow, Takes::American),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
