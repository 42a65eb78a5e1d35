// Idiom corrections.
#include "rules/style/idioms.h"

#include <array>

#include "rules/families.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"

namespace lexoran_core::linting::idioms {

using namespace kit;

namespace {

// Corrects misheard or misworded idioms. Where the wording alone decides, a row needs just a
// pattern, a span and fixed suggestions. Where a match can also be correct English, an accept hook
// turns it away, in two cases by reading the tokens around the match; where the replacement
// depends on the matched text, a make hook builds the lint. Positions in hooks and spans count the
// spaces as tokens, so adding or removing a word in a pattern shifts them.
bool reads_any(const Token& t, std::u32string_view source, std::span<const std::string_view> words) {
    return eq_any_ignore_ascii_case_str(t.get_ch(source), words);
}

// Lets a caller pass a braced list directly, as `point_for_accepts` does; named arrays such as
// `kMake` go to the span overload.
bool reads_any(const Token& t, std::u32string_view source, std::initializer_list<std::string_view> words) {
    return eq_any_ignore_ascii_case_str(t.get_ch(source), words);
}

// The nine tokens are the verb at 0, pronoun at 2, preposition at 4, determiner at 6 and body part
// at 8, with spaces between them.
std::optional<Lint> shoot_foot_lint(const Match& m) {
    if (m.size() < 9) return std::nullopt;
    // The ending "elves" covers "ourselves", "yourselves" and "themselves".
    const bool plural_pronoun = ends_with_ignore_ascii_case_str(m.text(2), "elves");
    const bool in = m.is(4, "in");
    const bool the = m.is(6, "the");
    const bool plural_body = m[8].kind.is_plural_noun();
    const bool foot = m.is(8, "foot");
    // Correct wording ends here. With "foot", "in the" is enough for any pronoun; a plural body
    // part needs a plural pronoun as well, so "shot themselves in the feet" passes and "shot
    // himself in the feet" is flagged.
    if (foot ? (in && the) : (plural_body && plural_pronoun && in && the)) return std::nullopt;
    const std::u32string_view span = m.text(tokens(4, 8));
    // For "shot himself in the leg" the replaced part is "in the leg", and the single suggestion
    // is "in the foot". A plural pronoun adds "in the feet" as a second choice.
    std::vector<Suggestion> suggestions{Suggestion::replace_with_match_case_str("in the foot", span)};
    if (plural_pronoun) suggestions.push_back(Suggestion::replace_with_match_case_str("in the feet", span));
    return m.lint(tokens(4, 8), std::move(suggestions));
}

// The case of the words replaced, not of the verb before them ("Had another think coming").
std::optional<Lint> another_thing_lint(const Match& m) {
    return m.lint(tokens(2, 6), {Suggestion::replace_with_match_case_str("another thing coming", m.text(tokens(2, 6)))});
}

// The pattern takes any preposition, the right one included, so "went to war" has to be dropped
// here.
bool go_to_war_accepts(const Match& m) { return !m.is(2, "to"); }

constexpr std::array<std::string_view, 4> kMake = {"make", "made", "makes", "making"};

// Decides whether "claim for fame" is the idiom or a literal claim. A form of "make" before it, or
// a second noun joined to "fame" after it, marks the literal sense. Without context the match is
// accepted.
bool claim_to_fame_accepts(const Match& m) {
    if (m.size() < 3) return false;
    if (m.context) {
        Tokens before = m.context->before;
        if (before.size() >= 2 && before.back().kind.is_whitespace()) {
            // The last token before the match is a space, so the preceding word is the one before
            // that.
            const Token& w = before[before.size() - 2];
            if (reads_any(w, m.source, kMake)) return false;
            // Looks past one determiner or adjective to find the verb: in "made a claim for fame",
            // "a" is the modifier and "made" sits four tokens from the end. Only one such word is
            // passed over.
            const bool modifier = w.kind.is_determiner() || w.kind.is_adjective();
            if (modifier && before.size() >= 4 && before[before.size() - 3].kind.is_whitespace() &&
                before[before.size() - 4].kind.is_word() && reads_any(before[before.size() - 4], m.source, kMake)) {
                return false;
            }
        }
        Tokens after = m.context->after;
        // In "claim for fame and fortune" the four tokens after the match are space, "and", space,
        // "fortune". The "and" is compared exactly, in lower case.
        if (after.size() > 3 && after[0].kind.is_whitespace() && after[1].kind.is_word() &&
            after[2].kind.is_whitespace() && after[3].kind.is_word() && after[1].get_ch(m.source) == U"and" &&
            after[3].kind.is_noun() && !after[3].kind.is_conjunction()) {
            return false;
        }
    }
    return true;
}

// "This is the point for which we came."
bool point_for_accepts(const Match& m) {
    if (!m.context) return true;
    Tokens after = m.context->after;
    // "for which" opens a relative clause, where "for" is right and "of" would break the sentence.
    return !(after.size() >= 2 && after[0].kind.is_whitespace() && reads_any(after[1], m.source, {"which"}));
}

}  // namespace

const RuleRow kNailOnTheHead{
    .name = "NailOnTheHead",
    .pattern = seq("nail", ws, "on", ws, "the", ws, word_set({"hat", "had", "hit", "hid"})),
    .span = last_token,
    .suggestions = {replace_exactly("head")},
    .kind = LintKind::Miscellaneous,
    .priority = 45,
    .message = "Did you mean `head`?",
    .description = "Replaces hat/had/hit/hid in the idiom `nail on the head` with `head`.",
    .examples = {{"You hit the nail on the hat.", "You hit the nail on the head."}},
    .allows = {"You hit the nail on the head."},
};

// The pattern is wide on purpose of matching any preposition and determiner, so it also takes in
// the standard wording; `shoot_foot_lint` sorts that out. The hook sets no message, which leaves
// the one given here.
const RuleRow kShootOneselfInTheFoot{
    .name = "ShootOneselfInTheFoot",
    .pattern = seq(word_set({"shoot", "shooting", "shoots", "shot", "shooted"}), ws,
                   expr_of([] { return expr::ReflexivePronoun(false); }), ws, preposition, ws, determiner, ws,
                   word_set({"foot", "feet", "leg", "legs"})),
    .make = shoot_foot_lint,
    .kind = LintKind::Miscellaneous,
    .priority = 50,
    .message = "The standard idiom is 'shoot oneself in the foot'.",
    .description = "Corrects nonstandard variants of 'shoot oneself in the foot'.",
    .examples = {{"He shot himself in the leg.", "He shot himself in the foot."}},
    .allows = {"She shot herself in the foot."},
};

// Only "out" is replaced, so the verb keeps its tense and one suggestion serves all five forms.
const RuleRow kAllHellBreakLoose{
    .name = "AllHellBreakLoose",
    .pattern = seq(words("all hell"), ws, word_set({"break", "breaking", "breaks", "broke", "broken"}), ws, "out"),
    .span = last_token,
    .suggestions = {replace("loose")},
    .kind = LintKind::Eggcorn,
    .priority = 127,
    .message = "The correct idiom is `all hell breaks loose`.",
    .description = "Corrects forms of `all hell breaks out` to `all hell breaks loose`.",
    .examples = {{"Then all hell broke out.", "Then all hell broke loose."}},
};

// The phrase begins with its own space, which puts the verb at token 0 and "another" at token 2,
// where the hook's span starts.
const RuleRow kAnotherThingComing{
    .name = "AnotherThingComing",
    .pattern = seq(word_set({"had", "has", "have", "got"}), phrase(" another think coming")),
    .make = another_thing_lint,
    .kind = LintKind::WordChoice,
    .priority = 63,
    .message = "Corrects `another think coming` to `another thing coming`",
    .description = "Though `another think coming` is the original phrase, `another thing coming` is now more common.",
    .examples = {{"You have another think coming.", "You have another thing coming."}},
};

// The placeholder in the message is filled from token 2, the wrong preposition: "go at war" reads
// "Use `to` instead of `at`."
const RuleRow kGoToWar{
    .name = "GoToWar",
    .pattern = seq(word_set({"go", "goes", "going", "gone", "went"}), ws, preposition, ws, "war"),
    .accept = go_to_war_accepts,
    .span = token(2),
    .suggestions = {replace("to")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Use `to` instead of `{}`.",
    .message_fills = {token(2)},
    .description = "Replaces `go at war` with `go to war`.",
    .examples = {{"We will go at war.", "We will go to war."}},
    .allows = {"They went to war."},
};

// Token 2 is "for"; "claim" and "fame" are left as written.
const RuleRow kClaimToFame{
    .name = "ClaimToFame",
    .pattern = seq(word_set({"claim", "claims"}), ws, words("for fame")),
    .reads_context = true,
    .accept = claim_to_fame_accepts,
    .span = token(2),
    .suggestions = {replace("to")},
    .kind = LintKind::Eggcorn,
    .priority = 127,
    .message = "The correct idiom is `claim to fame`.",
    .description = "Corrects `claim for fame` to the idiom `claim to fame`.",
    .examples = {{"His claim for fame was short.", "His claim to fame was short."}},
    .allows = {"He made a claim for fame.", "It was their claim for fame and fortune."},
};

// "through" does not show which tense was meant, so both verbs are offered and the writer chooses.
const RuleRow kThrowAway{
    .name = "ThrowAway",
    .pattern = seq("through", ws, "away"),
    .span = token(0),
    .suggestions = {replace("throw"), replace("threw")},
    .kind = LintKind::Typo,
    .priority = 60,
    .message = "Use `throw away` or `threw away`, depending on the tense you need.",
    .description = "Finds the typo `through away` and suggests `throw away` or `threw away` instead.",
    .examples = {{"Please through away the box.", "Please throw away the box."}},
};

// The pattern ends in "for", so the last token is the word to replace. What follows it is outside
// the match, and the accept hook needs the context to see it.
const RuleRow kThePointFor{
    .name = "ThePointFor",
    .pattern = seq(word_set({"is", "was", "what's", "whats"}), ws, "the", ws, "point", ws, "for"),
    .reads_context = true,
    .accept = point_for_accepts,
    .span = last_token,
    .suggestions = {replace("of")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Did you mean `the point of`?",
    .description = "Corrects `the point for` to `the point of`",
    .examples = {{"What's the point for it?", "What's the point of it?"}},
    .allows = {"This is the point for which we came."},
};

}  // namespace lexoran_core::linting::idioms

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> idioms_rules() {
    // Kept in static storage because the caller receives a view of this array and not a copy.
    static const Rule rules[] = {
        chunk("miscellaneous", idioms::kAllHellBreakLoose),
        chunk("miscellaneous", idioms::kAnotherThingComing),
        chunk("phrase_corrections", idioms::kClaimToFame),
        chunk("miscellaneous", idioms::kGoToWar),
        chunk("miscellaneous", idioms::kNailOnTheHead),
        chunk("miscellaneous", idioms::kShootOneselfInTheFoot),
        chunk("miscellaneous", idioms::kThePointFor),
        chunk("miscellaneous", idioms::kThrowAway),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
