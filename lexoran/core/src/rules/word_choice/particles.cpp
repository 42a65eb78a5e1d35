// Superfluous and wrong particles.
#include "rules/word_choice/particles.h"

#include "rules/families.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Five rows that catch a misplaced small word after a verb or preposition, each pairing a token
// pattern with the tokens to delete or replace. Where the pattern alone can't decide, a row's
// `accept` vetoes the match or its `make` builds the lint by hand, and both may look at the
// neighbouring words when the row sets `reads_context`. Token positions count the whitespace
// between words, so the second word of a match is token 2. `particles_rules` wraps the rows into
// the list handed to the caller.
const Pattern kIfOrIt = shared(seq(ws, word_set({"if", "it"})));

// "call me as soon as", "call it as well", "called him as I left": "as" starts a comparison or
// a clause there, and is no particle.
bool starts_clause_or_comparison(const Token& token, std::u32string_view source) {
    // Case is ignored for "soon" and "well", while the pronoun test needs both flags, so an object
    // pronoun such as "them" doesn't count as the start of a clause.
    const auto& kind = token.kind;
    return (kind.is_subject_pronoun() && kind.is_personal_pronoun()) ||
           eq_any_ignore_ascii_case_str(token.get_ch(source), {"soon", "well"});
}

}  // namespace

// Both rows remove the space before "as" together with the word, so one space is left. In "call
// them as friends" the tokens are call 0, space 1, them 2, space 3, as 4, and cutting 3 to 4 gives
// "call them friends". In the swapped order, "call as them", the same pair sits at 1 to 2.
const RuleRow kCallThem{
    .name = "CallThem",
    .pattern = rows<TokenRange>({
        {seq(derived_from("call"), ws, pronoun, ws, "as", unless(kIfOrIt)), tokens(3, 4)},
        {seq(derived_from("call"), ws, "as", ws, pronoun, unless(kIfOrIt)), tokens(1, 2)},
    }),
    .reads_context = true,
    .accept = [](const Match& m) {
        // Row 1 ends with the whitespace after "as"; row 2 with the pronoun after it.
        if (m.size() > 4 && m.is(4, "as")) {
            // With no context, or nothing after the match, there is no word that could open a
            // clause, so the lint stands. "Call me as soon as you can" is dropped here because the
            // next token is "soon".
            return !m.context || m.context->after.empty() || !starts_clause_or_comparison(m.context->after[0], m.source);
        }
        // Row 2 has already matched the pronoun as token 4, so no context is needed: "call as I"
        // is dropped because "I" is a subject pronoun.
        return !starts_clause_or_comparison(m[4], m.source);
    },
    .span = row_range,
    .suggestions = {remove()},
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "`as` is redundant in this context.",
    .description = "Addresses the non-idiomatic phrases `call them as`.",
    .examples = {{"We call them as friends.", "We call them friends."}},
    .allows = {"Call me as soon as you can."},
};

// The span counts from the end because the two branches differ in length: "craves for" has three
// tokens and "is craving for" five, yet the last two are the space and "for" in both. "craving" is
// matched only after a form of "be" or a contraction of it, which leaves the noun in "a craving
// for sweets" alone.
const RuleRow kCraveFor{
    .name = "CraveFor",
    .pattern = any_of(seq(word_set({"crave", "craved", "craves"}), ws, "for"),
                      but_not(seq(any_of(be, word_set({"i'm", "we're", "you're", "he's", "she's", "it's", "they're"})),
                                  ws, "craving", ws, "for"),
                              "being")),
    .span = tokens(-2, -1),
    .suggestions = {remove()},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The verb `crave` should not be followed by `for`.",
    .description = "There should be no `for` after the verb `crave`.",
    .examples = {{"She craves for sweets.", "She craves sweets."}},
    .allows = {"She craves sweets."},
};

// Only the last token, "against", is replaced, so whichever form of "cure" was written stays as it
// is.
const RuleRow kCureFor{
    .name = "CureFor",
    .pattern = seq(derived_from("cure"), ws, "against"),
    .span = last_token,
    .suggestions = {replace("for")},
    .kind = LintKind::Usage,
    .priority = 31,
    .message = "Prefer `cure for` when describing a treatment target.",
    .description = "Flags `cure against` and prefers the standard `cure for` pairing.",
    .examples = {{"It is a cure against boredom.", "It is a cure for boredom."}},
    .allows = {"It is a cure for boredom."},
};

// The tokens are except 0, space 1, of 2. `make` picks between two repairs, so the suggestions are
// given there and the row has no `suggestions` of its own.
const RuleRow kExceptOf{
    .name = "ExceptOf",
    .pattern = phrase("except of"),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        // "except of course" is the aside, not the preposition.
        if (m.followed_by_word([](const Token& t, std::u32string_view s) { return eq_str(t.get_ch(s), "course"); })) {
            // This test comes first, so "except of course" yields nothing even when "the" stands
            // before it.
            return std::nullopt;
        }
        // After one of these words a noun is wanted, so the first token is repaired and "of" is
        // kept: "the except of" becomes "the exception of".
        if (m.preceded_by_word([](const Token& t, std::u32string_view s) {
                return eq_any_ignore_ascii_case_str(t.get_ch(s), {"notable", "possible", "the"});
            })) {
            // The row's message recommends "except for", which would contradict this suggestion,
            // so it is overwritten.
            auto lint = m.lint(token(0), {replace("exception")});
            if (lint) lint->message = "This usage requires the noun 'exception'. Use 'exception of' instead of 'except of'";
            return lint;
        }
        return m.lint(token(2), {replace("for")});
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Use `except for` instead of `except of`",
    .description = "Corrects `except of` to `except for` or `exception of`.",
    .examples = {{"Everyone came except of Tom.", "Everyone came except for Tom."}},
    .allows = {"Everyone came, except of course Tom."},
};

// The pattern ends at `anchor_end` or at "and", so "20 feet below the bridge", where "below" has
// an object, never matches.
const RuleRow kFallBelow{
    .name = "FallBelow",
    .pattern = seq(word_set({"fall", "fallen", "falling", "falls", "fell"}), ws,
                   any_of(seq(number), expr_of([] { return expr::SpelledNumberExpr(); })), ws,
                   word_set({"feet", "meters", "metres"}), ws, "below", any_of(anchor_end, seq(ws, "and"))),
    .make = [](const Match& m) -> std::optional<Lint> {
        // A spelled-out number can take several tokens, so "below" has no fixed index and is
        // looked up by its text.
        auto below = m.only_token_index("below");
        // A start of 0 has no character before it, and the `start - 1` below would fall outside
        // the text.
        if (!below || m[*below].span.start == 0) return std::nullopt;
        auto lint = m.lint(token(static_cast<int>(*below)));
        // The span grows one character to the left to take in the space. In "He fell 20 feet
        // below." the word starts at 16, so the span starts at 15 and the removal leaves "feet."
        // and not "feet .".
        if (lint) lint->span = Span(lint->span.start - 1, lint->span.end);
        return lint;
    },
    .suggestions = {remove()},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The word below is unnecessary here. Consider dropping it or specifying what the subject fell below.",
    .description = "Flags redundant usage of `below` after fall distances.",
    .examples = {{"He fell 20 feet below.", "He fell 20 feet."}},
    .allows = {"He fell 20 feet below the bridge."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The array is a function-level static, built on the first call, because the returned span only
// points at it and must stay valid after the return.
std::span<const Rule> particles_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kCallThem),
        chunk("word_choice", word_choice::kCraveFor),
        chunk("word_choice", word_choice::kCureFor),
        chunk("word_choice", word_choice::kExceptOf),
        chunk("word_choice", word_choice::kFallBelow),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
