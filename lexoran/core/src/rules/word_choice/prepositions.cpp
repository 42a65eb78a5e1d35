// Preposition and particle rules.
#include "rules/word_choice/prepositions.h"

#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Seven rows that repair the preposition in a set phrase such as "interested in" or "good at". The
// patterns are deliberately wide, often taking any preposition or any following word, and `accept`
// then drops the correct forms and the phrases in which the odd preposition is right. What is left
// gets a one-word replacement, placed by a fixed token index, by counting from the end, or by
// looking the word up when the match varies in length. `prepositions_rules` gathers the rows for
// the caller.
const Pattern kGoodOrBad = shared(word_set({"good", "bad", "great", "okay", "ok"}));

// Fills the adjective slot in the exception of `kGoToSleep`, where `KindPredicate` wraps a test on
// the kind.
bool is_adjective_kind(const TokenKind& kind) { return kind.is_adjective(); }

// "good in the end", "OK in most cases", "bad in Paris", "great in theory": after "in" a place, a
// time or a phrase of its own, not the skill one is good at.
bool is_skill_word(const Token& token, std::u32string_view source) {
    // These words would get past the kind tests below, as a noun like "theory" looks no different
    // from a skill, so they are listed by text. "good in general" is left alone for this reason.
    static constexpr std::string_view kSetPhrases[] = {
        "comparison", "general", "moderation", "part", "particular", "practice", "principle", "reality", "theory",
    };
    const TokenKind& kind = token.kind;
    // "not bad in and of itself": a conjunction opens a set phrase, never names a skill.
    if (kind.is_determiner() || kind.is_pronoun() || kind.is_proper_noun() || kind.is_number() ||
        kind.is_conjunction()) {
        // "good in the end" stops here on the determiner, "bad in Paris" on the proper noun.
        return false;
    }
    // What remains is taken for a skill: "math" is neither one of the kinds above nor in the list,
    // so "good in math" is flagged.
    return !eq_any_ignore_ascii_case_str(token.get_ch(source), kSetPhrases);
}

}  // namespace

// The seventh token, index 6, is whatever word follows "far be it". `word_except` keeps the
// correct "from" out, so each match is some kind of misuse.
const RuleRow kFarBeIt{
    .name = "FarBeIt",
    .pattern = seq("far", ws, "be", ws, "it", ws, word_except({"from"})),
    .make = [](const Match& m) -> std::optional<Lint> {
        // Only "for" has a plain one-word repair.
        if (m.is(6, "for")) return m.lint(token(6), {replace("from")});
        // For other words the empty list is passed on purpose: the lint is shown without a
        // replacement, since swapping in "from" could leave a broken sentence.
        auto lint = m.lint(token(6), std::vector<Suggestion>{});
        if (lint) {
            // The row's message talks about "for", which isn't the word found in this branch.
            lint->message = "The correct usage of the idiom is `far be it from` [someone] to [do something]. Try to "
                            "rephrase the sentence.";
        }
        return lint;
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "`Far be it for` is a common error for `far be it from`",
    .description = "Flags misuse of `far be it` and suggests using `from` when it is followed by `for`",
    .examples = {{"Far be it for me to judge.", "Far be it from me to judge."}},
    .allows = {"Far be it from me to judge."},
};

// The pattern takes any preposition, the correct ones included, so `accept` has to filter them
// out. Two replacements are offered because both "by" and "with" are right.
const RuleRow kFascinatedBy{
    .name = "FascinatedBy",
    .pattern = seq("fascinated", ws, preposition),
    .reads_context = true,
    // "fascinated as a child", "fascinated at first": no preposition of the verb.
    .accept = [](const Match& m) {
        // "at" alone doesn't settle it: "fascinated at the view" is flagged, "fascinated at first"
        // is not, so the next word has to be read from the context.
        bool at_first = m.is(2, "at") && m.followed_by_word([](const Token& t, std::u32string_view s) {
            return eq_str(t.get_ch(s), "first");
        });
        return !m.is(2, "by") && !m.is(2, "with") && !m.is(2, "as") && !at_first;
    },
    .span = token(2),
    .suggestions = {replace("by"), replace("with")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct prepositions to use with `fascinated` are `by` or `with`.",
    .description = "Ensures the correct prepositions are used with `fascinated` (e.g., `fascinated by` or `fascinated "
                   "with`).",
    .examples = {{"I was fascinated at the view.", "I was fascinated by the view."}},
    .allows = {"I was fascinated with the view.", "I was fascinated as a child.", "I was fascinated at first."},
};

// The exception is matched from the same starting point as the phrase, so its five `any_token`
// slots step over go 0, space 1, into 2, space 3, sleep 4 before it looks at what follows. That
// may be "mode" or "state", with or without an adjective in front, or a slash and a word like
// "hibernate". If the main phrase changes length, the number of slots must change with it.
const RuleRow kGoToSleep{
    .name = "GoToSleep",
    // "went into sleep mode" and "go into sleep/hibernate" are the machine's state.
    .pattern = but_not(seq(word_set({"go", "goes", "going", "gone", "went"}), ws, words("into sleep")),
                       seq(any_token, any_token, any_token, any_token, any_token,
                           any_of(seq(ws, any_of(word_set({"mode", "state"}),
                                                 seq(KindPredicate(is_adjective_kind), ws, word_set({"mode", "state"})))),
                                  seq(expr_of([] { return expr::SequenceExpr().then_slash(); }),
                                      word_set({"hibernate", "hibernation", "suspend"}))))),
    .span = token(2),
    .suggestions = {replace("to")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Use `go to sleep` instead of `go into sleep`.",
    .description = "Corrects `go into sleep` to `go to sleep`.",
    .examples = {{"I went into sleep early.", "I went to sleep early."}},
    .allows = {"The laptop went into sleep mode."},
};

// After a form of "be" any word may follow "in", and `accept` judges it; without one, only the
// listed subjects match. Optional adverbs make the length vary, so "in" is found from the end. In
// "is good in math" the last three tokens are in, space, math, so -3 is "in" and -1 is the word
// passed to `is_skill_word`.
const RuleRow kGoodAt{
    .name = "GoodAt",
    .pattern = any_of(
        seq(any_of(be, word_set({"i'm", "we're", "you're", "he's", "she's", "it's", "they're", "im", "were", "youre",
                                 "your", "hes", "shes", "its", "theyre"})),
            ws, opt("not", ws), opt(frequency_adverb, ws), opt(degree_adverb, ws), kGoodOrBad, ws, "in", ws, any_word),
        seq(kGoodOrBad, ws, "in", ws,
            word_set({"biology", "chemistry", "math", "mathematics", "physics", "programming", "coding", "c",
                      "debugging", "go", "java", "javascript", "laravel", "python", "ruby", "english", "chinese",
                      "french", "german", "japanese", "spanish"}))),
    .accept = [](const Match& m) { return is_skill_word(m[m.size() - 1], m.source); },
    .span = tokens(-3, -3),
    .suggestions = {replace("at")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Use 'good at' to describe proficiency with a skill.",
    .description = "Checks for `good in` used instead of `good at` to describe proficiency with a skill.",
    .examples = {{"She is good in math.", "She is good at math."}},
    .allows = {"She is good at math.", "It was good in the end.", "That is OK in most cases."},
};

// A match has 3 tokens for "implement into" and 5 when one word stands between, as in "implement
// it into"; `accept` treats the two lengths differently.
const RuleRow kImplementIn{
    .name = "ImplementIn",
    .pattern = seq(word_set({"implement", "implemented", "implementing", "implements"}), ws,
                   any_of("into", seq(any_word, ws, "into"))),
    // "implement Into for MyType" names the trait; "the implements fell into" is the noun.
    .accept = [](const Match& m) {
        // The comparison respects case on purpose: the capital in "Into" is the only sign that the
        // trait is meant.
        bool trait = m.text(last_token) == U"Into";
        if (m.size() == 3) return !trait;
        if (m.size() != 5) return false;
        // "implements" can be a noun. If the middle word is a verb and can't be a noun, as in "the
        // implements fell into", that word is the real verb and "into" belongs to it.
        if (m[0].kind.is_noun() && m[2].kind.is_verb() && !m[2].kind.is_noun()) return false;
        // With a word in between, a capital "Into" is spared only after "the", as in "implement
        // the Into trait".
        return !(m.is(2, "the") && trait);
    },
    .span = last_token,
    .suggestions = {replace("in")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Prefer `in` over `into` in this usage.",
    .description = "Corrects nonstandard `implement into` to `implement in`.",
    .examples = {{"We implement into the core.", "We implement in the core."}},
    .allows = {"We implement the Into trait."},
};

// What comes before "on" can be one token ("are") or three ("have it"), so the word is located by
// text and not by index. The phrase must end the text or be followed by a conjunction or
// preposition, which leaves "are on stock markets" alone, where "stock" belongs to the next noun.
const RuleRow kInStock{
    .name = "InStock",
    .pattern = seq(any_of(be,
                          seq(word_set({"have", "had", "has", "having"}),
                              opt(ws, word_set({"it", "one", "some", "them", "inventory"}))),
                          "back"),
                   ws, words("on stock"),
                   any_of(anchor_end, seq(ws, kind_either(&TokenKind::is_conjunction, &TokenKind::is_preposition)))),
    .span = the_only_token("on"),
    .suggestions = {replace("in")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct usage is `in stock` not `on stock`.",
    .description = "Corrects `on stock` to `in stock`.",
    .examples = {{"These shoes are on stock.", "These shoes are in stock."}},
    .allows = {"These shoes are in stock."},
};

// The prepositions listed in the pattern can rightly follow "interested", as in "interested to
// learn more", and never reach `accept`.
const RuleRow kInterestedIn{
    .name = "InterestedIn",
    .pattern = seq("interested", ws, kind_except(&TokenKind::is_preposition, {"around", "for", "through", "to", "within"})),
    .reads_context = true,
    // "not interested at all": "at all" goes with the negation.
    .accept = [](const Match& m) {
        bool at_all = m.is(2, "at") && m.followed_by_word([](const Token& t, std::u32string_view s) {
            return eq_str(t.get_ch(s), "all");
        });
        // "in" is not in the pattern's exclusions, so the correct phrase does match and is dropped
        // here.
        return !m.is(2, "in") && !at_all;
    },
    .span = token(2),
    .suggestions = {replace("in")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct preposition to use with `interested` is `in`.",
    .description = "Ensures the correct preposition is used with the word `interested` (e.g. `interested in`).",
    .examples = {{"I am interested on history.", "I am interested in history."}},
    .allows = {"I am interested to learn more.", "I am not interested at all."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The returned span refers to the static array and doesn't own it; the rules are created once, on
// the first call.
std::span<const Rule> prepositions_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kFarBeIt),
        chunk("word_choice", word_choice::kFascinatedBy),
        chunk("word_choice", word_choice::kGoToSleep),
        chunk("word_choice", word_choice::kGoodAt),
        chunk("word_choice", word_choice::kImplementIn),
        chunk("word_choice", word_choice::kInStock),
        chunk("word_choice", word_choice::kInterestedIn),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
