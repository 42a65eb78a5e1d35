// Idioms with a wrong word form.
#include "rules/word_choice/idiom_word_forms.h"

#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// "a jar" becomes "ajar" in the writer's own letters, whatever joined them.
std::optional<Lint> joined_article(const Match& m) {
    // Both callers match five tokens: lead word, separator, "a", separator, second half. Tokens 2
    // and 4 are glued and token 3 is dropped, so "door a-jar" gives "door ajar". The separator at
    // 1 lies outside the replaced range and stays. A pattern with another layout cannot use this
    // function.
    std::u32string joined(m.text(2));
    joined += m.text(4);
    return m.lint(tokens(2, 4), {Suggestion::replace_with(std::move(joined))});
}

// Builds an exception for a five-token match: step over those five tokens, then require white
// space and the given word. The number of steps has to equal the length of the main pattern.
Pattern five_tokens_then(Pattern word) {
    return seq(any_token, any_token, any_token, any_token, any_token, ws, std::move(word));
}

bool is_progressive_verb(const Token& token, std::u32string_view) { return token.kind.is_verb_progressive_form(); }

// Links a possessive determiner to the reflexive pronouns offered in its place. "Your" and "their"
// hold two, and kByOnesOwn turns each pronoun into a suggestion of its own, in the order listed.
struct Reflexives {
    std::string_view determiner;
    std::vector<std::string_view> pronouns;
};

// A determiner without a row here gets no lint from kByOnesOwn, even if its pattern matched.
const Reflexives kReflexives[] = {
    {"my", {"myself"}},     {"our", {"ourselves"}},           {"your", {"yourself", "yourselves"}},
    {"his", {"himself"}},   {"her", {"herself"}},             {"its", {"itself"}},
    {"their", {"themselves", "themself"}}, {"one's", {"oneself"}},
};

}  // namespace

// "A jar" is ordinary English, so a lead word such as "door" or "slightly" is required. A
// following "of", "full" or "containing" shows a real jar: "door a jar of" is left alone.
const RuleRow kAjar{
    .name = "Ajar",
    .pattern = but_not(seq(word_set({"door", "doors", "gate", "gates", "mouth", "slightly"}), ws_or_hyphen, "a",
                           ws_or_hyphen, "jar"),
                       five_tokens_then(word_set({"containing", "contains", "full", "of"}))),
    .make = joined_article,
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Did you mean `ajar` (slightly open)?",
    .description = "Corrects `a jar` to `ajar`.",
    .examples = {{"Leave the door a jar.", "Leave the door ajar."}},
    .allows = {"The door was a jar of honey."},
};

// The layout is the same five tokens as in kAjar, so joined_article serves here too and "hands
// a-kimbo" becomes "hands akimbo". A following "slice" cancels the match.
const RuleRow kAkimbo{
    .name = "Akimbo",
    .pattern = but_not(seq(word_set({"arm", "arms", "elbows", "all", "fingers", "hand", "hands", "legs", "limbs",
                                     "stand", "standing", "stands", "stood"}),
                           ws_or_hyphen, "a", ws_or_hyphen, "kimbo"),
                       five_tokens_then(word_set({"slice"}))),
    .make = joined_article,
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Did you mean `akimbo` (standing with both hands on hips)?",
    .description = "Corrects `a kimbo` to `akimbo`.",
    .examples = {{"She stood with hands a kimbo.", "She stood with hands akimbo."}},
    .allows = {"She stood with arms akimbo."},
};

// Replacing the last token alone keeps the separator as written: "bare-bone" becomes "bare-bones"
// and "bare bone" becomes "bare bones".
const RuleRow kBareBones{
    .name = "BareBones",
    .pattern = seq("bare", ws_or_hyphen, "bone"),
    .make = [](const Match& m) {
        auto lint = m.lint(last_token);
        if (lint) {
            // The row's fixed message shows the phrase with a space. Token 1 is the writer's
            // separator, so the message is rebuilt to show the same form as the corrected text.
            bool hyphen = m[1].kind.is_punctuation_kind(Punctuation::Hyphen);
            lint->message = std::string("If this is the idiom meaning `minimal`, it should be plural `bare") +
                            (hyphen ? "-" : " ") + "bones`";
        }
        return lint;
    },
    .suggestions = {replace("bones")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "If this is the idiom meaning `minimal`, it should be plural `bare bones`",
    .description = "Corrects `bare-bone` to `bare-bones`.",
    .examples = {{"It is a bare bone budget.", "It is a bare bones budget."}},
    .allows = {"It is a bare-bones budget."},
};

const RuleRow kBetterOffServed{
    .name = "BetterOffServed",
    .pattern = seq(words("better off served"), ws, any_word),
    .reads_context = true,
    // The word after the blend tells which half was meant.
    .make = [](const Match& m) -> std::optional<Lint> {
        // The tokens are "better" 0, "off" 2, "served" 4 and the next word 6, with spaces between.
        // Each range takes in the space before its word, so removing it leaves single spaces:
        // "better off served by" loses " off" and reads "better served by".
        const TokenRange off = tokens(1, 2);
        const TokenRange served = tokens(3, 4);
        std::u32string_view next = m.text(6);
        if (eq_str(next, "by")) return m.lint(off);
        // An "-ing" form or "if" goes with "better off", so " served" is removed: "better off
        // served taking" becomes "better off taking".
        if (m[6].kind.is_verb_progressive_form() || eq_str(next, "if")) return m.lint(served);
        if (eq_any_ignore_ascii_case_str(next, {"with", "as", "over", "in"})) return m.lint(off);
        // "Not" and "just" fit both idioms, so the decision moves one word on, beyond the match.
        // "Better off served not going" becomes "better off not going"; without a progressive verb
        // there, " off" is removed instead.
        if (eq_any_ignore_ascii_case_str(next, {"not", "just"})) {
            return m.lint(m.followed_by_word(is_progressive_verb) ? served : off);
        }
        // After any other word it is unclear which idiom was meant, and nothing is reported.
        return std::nullopt;
    },
    .suggestions = {remove()},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Are you confusing `better off` and `better served`?",
    .description = "Corrects `better off served` to `better off` or `better served`.",
    .examples = {{"You are better off served by a bus.", "You are better served by a bus."}},
    .allows = {"You are better off without it."},
};

// The phrase must stop at "own": a space and another token after it cancel the match, while
// punctuation directly after it does not. The first suggestion is "on my own", followed by the
// reflexive forms.
const RuleRow kByOnesOwn{
    .name = "ByOnesOwn",
    .pattern = seq("by", ws, possessive_determiner, ws, "own"),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        // "by my own hand": the phrase goes on.
        if (m.context && m.context->after.size() >= 2 && m.context->after[0].kind.is_whitespace()) return std::nullopt;
        std::u32string_view determiner = m.text(2);
        const Reflexives* row = nullptr;
        // The determiners in the table differ from one another, so at most one row fits and the
        // loop needs no early exit.
        for (const Reflexives& r : kReflexives) {
            if (eq_str(normalized(determiner), r.determiner)) row = &r;
        }
        if (!row) return std::nullopt;
        std::u32string_view whole_text = m.text(whole);
        std::vector<Suggestion> suggestions;
        // Token 1 is the original space and the range from 2 to the end is "my own", so just the
        // preposition changes. The whole matched text serves as the model for letter case.
        std::u32string on_own = U"on";
        on_own += m.text(1);
        on_own += m.text(tokens(2, -1));
        suggestions.push_back(Suggestion::replace_with_match_case(std::move(on_own), whole_text));
        // "By your own" ends up with three suggestions: "on your own", "by yourself" and "by
        // yourselves".
        for (std::string_view pronoun : row->pronouns) {
            std::u32string by_self(m.text(tokens(0, 1)));
            // The decoded value is used without a test because the table holds plain ASCII. A new
            // entry has to be valid UTF-8.
            by_self += *common::utf8::decode(pronoun);
            suggestions.push_back(Suggestion::replace_with_match_case(std::move(by_self), whole_text));
        }
        return m.lint(whole, std::move(suggestions));
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "`By one's own` is not idiomatic. Consider either `on one's own` or `by oneself`.",
    .description = "Fixes incorrect phrases like `by my own` by suggesting `on my own` or `by myself`.",
    .examples = {{"I did it by my own.", "I did it on my own."}},
    .allows = {"He died by his own hand."},
};

// "Books" must end the text or be followed by a conjunction, so "by the books he owns" is left
// alone. The conjunction may add tokens at the end, which is why the span looks for "books"
// instead of taking the last token.
const RuleRow kByTheBook{
    .name = "ByTheBook",
    .pattern = seq(word_set({"all", "done", "everything", "go", "it", "play", "playing"}), ws, "by", ws, "the", ws,
                   "books", any_of(anchor_end, seq(ws, conjunction))),
    .span = the_only_token("books"),
    .suggestions = {replace("book")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Did you mean the idiom `by the book`?",
    .description = "Corrects `by the books` to `by the book`.",
    .examples = {{"He played it by the books.", "He played it by the book."}},
    .allows = {"He read it by the books he owns."},
};

const RuleRow kCallItQuits{
    .name = "CallItQuits",
    .pattern = seq(word_set({"call", "calls", "called", "calling"}), ws, "it", ws, "quit"),
    .reads_context = true,
    // "call it quit(s)" already offers both.
    .accept = [](const Match& m) {
        // The order of the tests matters: after[0] is read only once a context exists and has a
        // token in it.
        return !m.context || m.context->after.empty() || !m.context->after[0].kind.is_open_round();
    },
    .span = last_token,
    .suggestions = {replace_exactly("quits")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom uses the plural 'quits' to mean 'gives up' or 'stops'.",
    .description = "Corrects wrong variants of the idiom 'call it quits'.",
    .examples = {{"Let's call it quit.", "Let's call it quits."}},
    .allows = {"Let's call it quits."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The rows are gathered once, on the first call, in static storage that the returned span refers
// to. A new row needs an entry here to take effect through this family.
std::span<const Rule> idiom_word_forms_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kAjar),
        chunk("word_choice", word_choice::kAkimbo),
        chunk("word_choice", word_choice::kBareBones),
        chunk("word_choice", word_choice::kBetterOffServed),
        chunk("word_choice", word_choice::kByOnesOwn),
        chunk("word_choice", word_choice::kByTheBook),
        chunk("word_choice", word_choice::kCallItQuits),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
