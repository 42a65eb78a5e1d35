// Hyphenated forms, redundancy, oxymorons and preferred past forms.
#include "rules/word_choice/preferred_forms.h"

#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Nine rows that steer text towards a preferred form: missing hyphens, a needless "first",
// oxymorons, and the past tenses of "plead" and "sneak". Most rows find candidates with a pattern
// and then check the match, its length or its neighbours in `accept` or `make` before a lint is
// built. The two past-tense pairs share `past_form_lint`, each row calling it with its own
// direction. In `kRightClick` and `kRollerSkated` each pattern row carries an integer, the token
// index at which the flagged words start. `preferred_forms_rules` returns them all as one list.
constexpr std::string_view kOxymoronPhrases[] = {
    "advancing backwards", "alludes explicitly to", "amateur expert",    "build down",
    "completely obsolescent", "conspicuous absence", "exact estimate",  "explicitly alludes to",
    "found missing",       "generally always",      "increasingly less", "intense apathy",
    "mandatory choice",    "nonworking mother",     "organized mess",    "standard Option",
    "totally obsolescent", "usually always",
};

// One alternative is built per entry of the array, so a new oxymoron needs only a new string
// there.
Pattern oxymorons() {
    PatternList phrases;
    for (std::string_view text : kOxymoronPhrases) phrases.push_back(phrase(text));
    return any_of(std::move(phrases));
}

// One pair's lint: the flagged past form, letter for letter, becomes the preferred one.
std::optional<Lint> past_form_lint(const Match& m, std::string_view flagged, std::string_view preferred) {
    // The size test comes first because token 0 is read right after it. The length check compares
    // characters of the text with bytes of `flagged`, which agree only while the flagged words are
    // plain ASCII, as "pled", "pleaded", "snuck" and "sneaked" are.
    if (m.size() == 0 || m.text(0).size() != flagged.size() || !m.is(0, flagged)) return std::nullopt;
    auto lint = m.lint(token(0), {replace(preferred)});
    // The four rows that end up here have no `message`, so it has to be filled in from the two
    // words.
    if (lint) lint->message = "Use `" + std::string(preferred) + "` instead of `" + std::string(flagged) + "`.";
    return lint;
}

// The flag names the wanted form, so the other one is reported: true turns "pled" into "pleaded",
// false does the reverse. A row's pattern must be the form its flag rejects, or `past_form_lint`
// returns nothing.
std::optional<Lint> pleaded_pled(const Match& m, bool prefer_pleaded) {
    return prefer_pleaded ? past_form_lint(m, "pled", "pleaded") : past_form_lint(m, "pleaded", "pled");
}

std::optional<Lint> sneaked_snuck(const Match& m, bool prefer_sneaked) {
    return prefer_sneaked ? past_form_lint(m, "snuck", "sneaked") : past_form_lint(m, "sneaked", "snuck");
}

// Each verb here must also appear in one of the two message lists in `kRedundantFirsts`, since a
// verb found in neither gets no lint. The definition stays above that row because globals in one
// file are initialised from top to bottom.
const Pattern kFirstVerbs =
    shared(word_set({"coined", "discovered", "founded", "introduced", "invented", "originated", "released"}));

}  // namespace

// The three alternatives are the spellings that lack one hyphen or both; the fully hyphenated form
// is not among them, so corrected text isn't flagged again.
const RuleRow kOutOfDate{
    .name = "OutOfDate",
    .pattern = any_of(phrase("out of date"), phrase("out-of date"), phrase("out of-date")),
    .reads_context = true,
    // The hyphens belong to the compound adjective before a noun ("an out-of-date map"), not to
    // the predicate ("the manual is out of date").
    .accept = [](const Match& m) {
        // A word can carry several kinds at once, so being a noun is not enough: one that may also
        // be an adverb, preposition or conjunction is turned down, as it may just continue the
        // sentence after the predicate. In "an out of date map" the word "map" passes.
        return m.followed_by_word([](const Token& t, std::u32string_view) {
            const TokenKind& k = t.kind;
            return k.is_noun() && !k.is_adverb() && !k.is_preposition() && !k.is_conjunction();
        });
    },
    .suggestions = {replace("out-of-date")},
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "Did you mean the compound adjective?",
    .description = "Ensures that the phrase `out of date` is written with a hyphen as `out-of-date` when used as a "
                   "compound adjective.",
    .examples = {{"It is an out of date map.", "It is an out-of-date map."}},
    .allows = {"The manual is out of date."},
};

// There is no `suggestions` entry, so the phrase is reported without a replacement, and `whole`
// puts the matched text into the message.
const RuleRow kOxymorons{
    .name = "Oxymorons",
    .pattern = oxymorons(),
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "'{}' is an oxymoron.",
    .message_fills = {whole},
    .description = "Flags oxymoronic phrases (e.g. `amateur expert`, `increasingly less`, etc.).",
    .allows = {"It was a rough estimate."},
};

// This row and `kPreferPled` undo each other: the word one suggests is the word the other flags.
// With both switched on, either spelling would be reported, so they are meant as alternatives. The
// same holds for `kPreferSneaked` and `kPreferSnuck`.
const RuleRow kPreferPleaded{
    .name = "PreferPleaded",
    .pattern = "pled",
    .make = [](const Match& m) { return pleaded_pled(m, true); },
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Prefer `pleaded` over `pled`.",
    .examples = {{"He pled guilty.", "He pleaded guilty."}},
    .allows = {"He pleaded guilty."},
};

const RuleRow kPreferPled{
    .name = "PreferPled",
    .pattern = "pleaded",
    .make = [](const Match& m) { return pleaded_pled(m, false); },
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Prefer `pled` over `pleaded`.",
    .examples = {{"He pleaded guilty.", "He pled guilty."}},
    .allows = {"He pled guilty."},
};

const RuleRow kPreferSneaked{
    .name = "PreferSneaked",
    .pattern = "snuck",
    .make = [](const Match& m) { return sneaked_snuck(m, true); },
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Prefer `sneaked` over `snuck`.",
    .examples = {{"She snuck in.", "She sneaked in."}},
    .allows = {"She sneaked in."},
};

const RuleRow kPreferSnuck{
    .name = "PreferSnuck",
    .pattern = "sneaked",
    .make = [](const Match& m) { return sneaked_snuck(m, false); },
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Prefer `snuck` over `sneaked`.",
    .examples = {{"She sneaked in.", "She snuck in."}},
    .allows = {"She snuck in."},
};

// The match length tells `make` which shape was found, since whitespace counts as a token. "first
// coined" has 3 tokens, "coined for the first time" has 9, and one extra word after the verb, as
// in "invented paper for the first time", makes 11. A change to the pattern changes these numbers
// and has to be carried into the switch.
const RuleRow kRedundantFirsts{
    .name = "RedundantFirsts",
    .pattern = any_of(seq("first", ws, kFirstVerbs),
                      seq(kFirstVerbs, opt(ws, kind_either(&TokenKind::is_noun, &TokenKind::is_oov)), ws,
                          words("for the first time"))),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        TokenRange span;
        // The verb is token 0 in the two longer shapes; only the "first coined" shape moves it to
        // 2.
        std::size_t verb = 0;
        switch (m.size()) {
            case 3:
                // "the first released version": the ordinal before a noun, not an adverb.
                if (m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_determiner(); })) {
                    return std::nullopt;
                }
                // "first" goes together with the space after it, so "was first coined" becomes
                // "was coined".
                span = tokens(0, 1), verb = 2;
                break;
            // Here the span opens on the space before "for" and runs through "time", so no double
            // space is left. With 11 tokens the extra word and its space push that start from 1 to
            // 3.
            case 9: span = tokens(1, 8); break;
            case 11: span = tokens(3, 10); break;
            default: return std::nullopt;
        }
        auto lint = m.lint(span);
        if (!lint) return std::nullopt;
        std::u32string_view word = m.text(verb);
        // A thing can be introduced or released more than once, so these two verbs get a question,
        // while the others already imply a first time and get a firmer message.
        if (eq_any_ignore_ascii_case_str(word, {"introduced", "released"})) {
            lint->message = "Did this occur multiple times? If not, this wording may be redundant.";
        } else if (eq_any_ignore_ascii_case_str(word, {"coined", "discovered", "founded", "invented", "originated"})) {
            lint->message = "This is probably redundant as this verb already implies the first time.";
        } else {
            return std::nullopt;
        }
        return lint;
    },
    .suggestions = {remove()},
    .kind = LintKind::Redundancy,
    .priority = 127,
    .description = "Looks for redundant use of `first` with verbs that already imply order.",
    .examples = {{"The term was first coined in 1990.", "The term was coined in 1990."}},
    .allows = {"The term was coined in 1990."},
};

// The row value 0 is the index of the button word, where the span starts. The space in the pattern
// has to be there, so the hyphenated form doesn't match.
const RuleRow kRightClick{
    .name = "RightClick",
    .pattern = rows<int>({{seq(word_set({"right", "left", "middle"}), ws, derived_from("click")), 0}}),
    .make = [](const Match& m) -> std::optional<Lint> {
        const int* at = m.row_value<int>();
        // The offset is checked before it is used as an index: a missing row value, an empty match
        // or an offset past the end gives no lint.
        if (!at || m.size() == 0 || static_cast<std::size_t>(*at) >= m.size()) return std::nullopt;
        TokenRange span = tokens(*at, -1);
        // The first and last tokens are joined and the space between them is dropped, so "middle
        // clicked" becomes "middle-clicked" with the verb's ending intact.
        std::u32string joined = std::u32string(m.text(*at)) + U"-" + std::u32string(m.text(m.size() - 1));
        return m.lint(span, std::vector<Suggestion>{Suggestion::replace_with_match_case(std::move(joined), m.text(span))});
    },
    .kind = LintKind::Punctuation,
    .priority = 40,
    .message = "Hyphenate this mouse command.",
    .description = "Hyphenates right-click style mouse commands.",
    .examples = {{"Right click the icon.", "Right-click the icon."}},
    .allows = {"Right-click the icon."},
};

namespace {

bool is_determiner_word(const TokenKind& kind) { return kind.is_word() && kind.is_determiner(); }

}  // namespace

// Each row's number is the index of "roller": 2 after a word or punctuation mark and a space, 1
// directly after punctuation, 0 at the start, where the anchor adds no token.
const RuleRow kRollerSkated{
    .name = "RollerSkated",
    .pattern = rows<int>({
        {seq(kind_is_but_is_not(&TokenKind::is_word, &is_determiner_word), ws, "roller", ws,
             "skated"),
         2},
        {seq(punctuation, ws, "roller", ws, "skated"), 2},
        {seq(punctuation, "roller", ws, "skated"), 1},
        {seq(anchor_start, "roller", ws, "skated"), 0},
    }),
    .make = [](const Match& m) -> std::optional<Lint> {
        const int* at = m.row_value<int>();
        if (!at || m.size() < static_cast<std::size_t>(*at) + 3) return std::nullopt;
        return m.lint(tokens(*at, *at + 2));
    },
    .suggestions = {replace("roller-skated")},
    .kind = LintKind::Punctuation,
    .priority = 40,
    .message = "Hyphenate this verb as `roller-skated`.",
    .description = "Encourages hyphenating the past tense of `roller-skate`.",
    .examples = {{"I roller skated home.", "I roller-skated home."}},
    .allows = {"The roller skated across the floor."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// A row defined above takes effect through this list only if it has an entry here. The four
// past-form rows are wrapped with `plain`, the other five with `chunk`.
std::span<const Rule> preferred_forms_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kOutOfDate),
        chunk("word_choice", word_choice::kOxymorons),
        plain("word_choice", word_choice::kPreferPleaded),
        plain("word_choice", word_choice::kPreferPled),
        plain("word_choice", word_choice::kPreferSneaked),
        plain("word_choice", word_choice::kPreferSnuck),
        chunk("word_choice", word_choice::kRedundantFirsts),
        chunk("word_choice", word_choice::kRightClick),
        chunk("word_choice", word_choice::kRollerSkated),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
