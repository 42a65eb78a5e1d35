// Sound-alike words in set phrases.
#include "rules/word_choice/sound_alikes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rill/rill.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Finds set phrases in which a sound-alike word has replaced the right one and offers the correct
// wording. Each rule is a constant table row: a token pattern finds the phrase, and the row states
// what to mark, suggest and say. Three rows are plain data; the others add a function, either
// `make` to build the finding or its message, or `accept` to turn a match down by its neighbouring
// words. The small predicates ahead of the rows serve those patterns and functions. The span
// returned at the end hands the rows to the curated set.
bool is_twenty_two(const Token& token, std::u32string_view source) {
    return token.kind.is_number() && token.get_ch(source) == U"22";
}

// A token without metadata counts as neither, whatever its spelling.
bool is_verb_or_determiner(const Token& token, std::u32string_view) {
    return token.kind.metadata() && (token.kind.is_verb() || token.kind.is_determiner());
}

bool is_noun_token(const Token& token, std::u32string_view) { return token.kind.is_noun(); }

// The rule text is fixed; a text that does not compile is a fault of the library itself.
expr::BoxedExpr chock_full_expr() {
    // The first bracket lists five wrong words and the second the joiner, a space or a hyphen.
    // "chock" is not in the list, so "chock full" with a space does not match here.
    auto compiled = rill::rill_expr_to_expr("[chalk, choke, chocked, chucked, choked][( ), -]full");
    if (!compiled) {
        std::fputs("The rule text of ChockFull does not compile.\n", stderr);
        std::abort();
    }
    return std::move(*compiled);
}

}  // namespace

// The number may follow a space or a hyphen, but the spelled-out form needs a space before
// "twenty"; only "twenty" and "two" may be joined by a hyphen. Marking just the first token keeps
// the rest as written: "cash-22" becomes "catch-22".
const RuleRow kCatch22{
    .name = "Catch22",
    .pattern = seq(word_set({"cache", "cash"}),
                   any_of(seq(ws_or_hyphen, token_where(is_twenty_two)), seq(ws, "twenty", ws_or_hyphen, "two"))),
    .span = token(0),
    .suggestions = {replace("catch")},
    .kind = LintKind::Malapropism,
    .priority = 127,
    .message = "This idiom uses 'catch' instead of 'cache' or 'cash'.",
    .description = "Corrects mistakenly using similar-sounding words in the idiom `catch 22`.",
    .examples = {{"It is a cash 22 situation.", "It is a catch 22 situation."}},
    .allows = {"It is a catch-22 situation."},
};

const RuleRow kCautionaryTale{
    .name = "CautionaryTale",
    .pattern = seq(word_set({"cautionary", "inspirational"}), ws, "tail"),
    .span = last_token,
    .suggestions = {replace("tale")},
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "Did you mean `tale` (story)?",
    .description = "Corrects confusion between `tale` (story) and `tail` (appendage) in common phrases.",
    .examples = {{"It is a cautionary tail.", "It is a cautionary tale."}},
    .allows = {"It is a cautionary tale."},
};

// The verb lemma after "to" is required, so "seized to apply" matches while "seized to" before
// some other kind of word does not. The set also holds the "sieze" misspellings.
const RuleRow kCeaseTo{
    .name = "CeaseTo",
    .pattern = seq(word_set({"seize", "seized", "seizes", "seizing", "sieze", "siezed", "siezes", "siezing"}), ws, "to",
                   ws, verb_lemma),
    .make = [](const Match& m) -> std::optional<Lint> {
        std::u32string_view verb = m.text(0);
        // Keeps the cut at index 4 within the word. The words in the pattern have five letters or
        // more, so this matters only if a shorter one is added.
        if (verb.size() <= 3) return std::nullopt;
        std::u32string cease = U"ceas";
        // Both "seiz" and "siez" are four letters long, so the rest is the ending: "seized" leaves
        // "ed" and gives "ceased", "siezing" leaves "ing" and gives "ceasing". A new form in the
        // pattern must keep its ending at index 4.
        cease += verb.substr(4);
        return m.lint(token(0), {Suggestion::replace_with_match_case(std::move(cease), verb)});
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Did you mean `cease to` (stop)? If you meant `seize to` (e.g., assets seized to cover a debt), you can "
               "ignore this.",
    .description = "Detects when `seize to` is likely a typo for `cease to`.",
    .examples = {{"The old rules seized to apply.", "The old rules ceased to apply."}},
    .allows = {"The old rules ceased to apply."},
};

// The longer opening has to win: for "change of tact" the first branch could stop at "change", and
// the next word would then be "of" instead of "tact". The correct "tack" is missing from the last
// set, so corrected text does not match again.
const RuleRow kChangeTack{
    .name = "ChangeTack",
    .pattern = any_of(seq(longest_of(seq(word_set({"change", "changes", "changing", "changed"}),
                                         opt(ws, any_of(possessive_determiner, "it's"))),
                                     seq(word_set({"change", "changes", "changing"}), ws, "of")),
                          ws, word_set({"tact", "tacks", "tacts"})),
                      words("different tact")),
    .span = last_token,
    .suggestions = {replace("tack")},
    .kind = LintKind::Eggcorn,
    .priority = 32,
    .message = "A change in direction or approach is a change of `tack`. Not `tact` (or `tacks` or `tacts`).",
    .description = "Locates errors in the idioms `to change tack` and `change of tack` to convey the correct meaning of "
                   "altering one's course or strategy.",
    .examples = {{"She changed her tact.", "She changed her tack."}},
    .allows = {"She showed great tact."},
};

const RuleRow kChockFull{
    .name = "ChockFull",
    .pattern = expr_of(chock_full_expr),
    .make = [](const Match& m) {
        auto lint = m.lint(whole);
        // The base message has no closing full stop so that this clause can follow it. It is added
        // for "choke full" but not for "choke-full", where only the word is wrong. The size is
        // tested before token 1 is read.
        if (lint && m.size() > 1 && m[1].kind.is_whitespace()) lint->message += ", and it should be hyphenated";
        return lint;
    },
    .suggestions = {replace("chock-full")},
    .kind = LintKind::WordChoice,
    .priority = 126,
    .message = "The standard term is \"chock-full\"",
    .description = "Flags common soundalikes of \"chock-full\" and makes sure they're hyphenated.",
    .examples = {{"The box is choke full.", "The box is chock-full."}},
    .allows = {"The box is chock-full."},
};

const RuleRow kConfident{
    .name = "Confident",
    // Matched from "confidant", so that the rule is tried only there; the word before it, a verb,
    // a determiner or "very", is read from the context.
    .pattern = "confidant",
    .reads_context = true,
    // "my confidant" and "a confidant" are the noun; after a determiner only a noun that follows
    // shows the word is used as an adjective ("a confidant smile").
    .accept = [](const Match& m) {
        // "very" settles it alone, with no need to look at the word after.
        if (m.preceded_by_word([](const Token& t, std::u32string_view s) { return eq_str(t.get_ch(s), "very"); })) {
            return true;
        }
        bool after_verb = m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_verb(); });
        bool after_determiner = m.preceded_by_word(is_verb_or_determiner);
        // A verb directly before is enough, as in "is confidant". Verbs are already covered by the
        // first half, so the second half decides for determiners: "a confidant smile" has a noun
        // after it and is flagged, while in "She was my confidant" the nearest word is "my" and no
        // noun follows.
        return after_verb || (after_determiner && m.followed_by_word(is_noun_token));
    },
    .suggestions = {replace_exactly("confident")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Use the adjective.",
    .description = "This linter detects instances where the noun `confidant` is incorrectly used in place of the "
                   "adjective `confident`. `Confidant` refers to a trusted person, whereas `confident` describes "
                   "certainty or self-assurance. The rule suggests replacing `confidant` with `confident` when used "
                   "in an adjectival context.",
    .examples = {{"I am very confidant about it.", "I am very confident about it."}},
    .allows = {"She was my confidant."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> sound_alikes_rules() {
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kCatch22),
        chunk("word_choice", word_choice::kCautionaryTale),
        chunk("word_choice", word_choice::kCeaseTo),
        chunk("word_choice", word_choice::kChangeTack),
        chunk("word_choice", word_choice::kChockFull),
        chunk("word_choice", word_choice::kConfident),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
