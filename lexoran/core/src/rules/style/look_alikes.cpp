// Look-alike words: the rows and their hooks.
#include "rules/style/look_alikes.h"

#include <string>

#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::look_alikes {

using namespace kit;

namespace {

// "the how-to guide" and the band "The Who" are no stray article.
// "the WHEN argument" is a placeholder; "the who or w commands" names a command.
bool question_word_meant(const Match& m) {
    // The pattern gives `the`, whitespace and the question word as tokens 0 to 2, so index 2 is
    // the question word in each alternative. The checks below run from the word itself outward to
    // what follows it, and the first sign of a meant article rejects the match.
    std::u32string_view word = m.text(2);
    if (m.is(2, "who") && !word.empty() && word[0] == U'W') return false;
    // A capital second letter marks a word in full capitals: `WHEN` has `H` there and is left
    // alone. `When` has a small `h` and goes on to the next checks.
    if (word.size() >= 2 && word[1] >= U'A' && word[1] <= U'Z') return false;
    if (m.size() >= 4 && m[3].kind.is_punctuation_kind(Punctuation::Hyphen)) return false;
    if (!m.context) return true;
    // The word after the question word: the match may already hold the whitespace before it.
    Tokens after = m.context->after;
    // `at` is the index in `after` of the word following the question word. A match of four tokens
    // or more has already taken the whitespace, so that word is `after[0]`. A match of three
    // leaves the whitespace at `after[0]` and the word at `after[1]`.
    std::size_t at = m.size() >= 4 ? 0 : 1;
    // With three tokens matched and no whitespace next, as in `the why.`, no word follows
    // directly, so there is no `or` or `and` to look for and the match stands.
    if (m.size() < 4 && (after.empty() || !after[0].kind.is_whitespace())) return true;
    // For `the why and`, `at` is 1 and `after[1]` is `and`, so the match is dropped. Running out
    // of tokens counts as acceptance, and testing the index first keeps the lookup within range.
    return at >= after.size() || !eq_any_ignore_ascii_case_str(after[at].get_ch(m.source), {"or", "and"});
}

// "the town where as a child I lived", "where as many as ten": "as" begins a phrase of its own.
bool whereas_meant(const Match& m) {
    // A listed next word rejects the match, whatever its case. In `where as she likes coffee` the
    // next word is `she`, which is not listed, so the phrase is reported.
    return !m.followed_by_word([](const Token& t, std::u32string_view s) {
        return eq_any_ignore_ascii_case_str(t.get_ch(s), {"a", "an", "many", "much", "few", "little", "soon", "long",
                                                         "well", "far", "often", "usual", "such", "if", "though",
                                                         "part", "of", "to", "for", "in"});
    });
}

// The noun a rule insists on. `Either` accepts both nouns and leaves only the adjective to be
// corrected.
enum class Preference { Circle, Cycle, Either };

// Builds the phrase in all twelve pairings of adjective and noun, then takes away those that are
// already right for the preference. What remains has at least one wrong word, which vicious_lint
// then sorts out. The two have to agree: a pairing let through here that is right for the
// preference would produce no lint there.
Pattern vicious_pattern(Preference preference) {
    Pattern phrase = seq(word_set({"vicious", "virtuous", "viscous"}), ws,
                         word_set({"circle", "circles", "cycle", "cycles"}));
    switch (preference) {
        case Preference::Circle:
            // The exception needs both an adjective other than `viscous` and the preferred noun.
            // So `vicious circle` is excluded, while `vicious cycle` fails on the noun and
            // `viscous circle` on the adjective, and both are still matched.
            return but_not(phrase, seq(word_except({"viscous"}), ws, word_set({"circle", "circles"})));
        case Preference::Cycle:
            return but_not(phrase, seq(word_except({"viscous"}), ws, word_set({"cycle", "cycles"})));
        case Preference::Either:
            break;
    }
    // Without a preferred noun the adjective alone decides: `vicious cycle` and `virtuous circle`
    // drop out, and pairings with `viscous` stay.
    return but_not(phrase, word_except({"viscous"}));
}

// Picks the fix from two independent tests, a wrong adjective and a wrong noun. Just the wrong
// part is replaced when one test fails, and the whole phrase when both do. The message is set here
// because it depends on which case applies, so the three rows that use this function carry none.
std::optional<Lint> vicious_lint(const Match& m, Preference preference) {
    if (m.size() == 0) return std::nullopt;
    const bool viscous = m.is(0, "viscous");
    std::u32string_view noun = m.text(m.size() - 1);
    // Comparing the start of the noun covers singular and plural at once, since `cycles` also
    // begins with `cycle`. For `Preference::Either` both halves are false, so of the three
    // branches below only the first can apply.
    const bool wrong_noun = (preference == Preference::Circle && starts_with_ignore_ascii_case_str(noun, "cycle")) ||
                            (preference == Preference::Cycle && starts_with_ignore_ascii_case_str(noun, "circle"));
    // Both preferred nouns form their plural with a plain `s`, so a final `s` or `S` is enough to
    // carry the number over: under `Circle`, `vicious cycles` becomes `vicious circles`.
    const bool plural = !noun.empty() && (noun.back() == U's' || noun.back() == U'S');
    std::u32string preferred = preference == Preference::Cycle ? U"cycle" : U"circle";
    if (plural) preferred += U's';
    std::optional<Lint> lint;
    // Wrong adjective, acceptable noun: only token 0 changes, so `viscous circles` becomes
    // `vicious circles` with its noun untouched.
    if (viscous && !wrong_noun) {
        lint = m.lint(token(0), {Suggestion::replace_with_match_case_str("vicious", m.text(0))});
        if (lint) lint->message = "The idiom uses the word `vicious`, not `viscous`, which describes thick liquids.";
    } else if (!viscous && wrong_noun) {
        // Replacing the noun alone keeps the adjective as written, so under `Circle` the phrase
        // `virtuous cycle` turns into `virtuous circle` and not `vicious circle`.
        lint = m.lint(last_token, {Suggestion::replace_with_match_case(preferred, noun)});
        if (lint) {
            lint->message = preference == Preference::Circle
                                ? "This idiom originally used `circle`, not `cycle`"
                                : "Though this idiom originally used `circle`, `cycle` is preferred.";
        }
    } else if (viscous && wrong_noun) {
        // Both words are wrong, so one suggestion covers the phrase. Under `Circle`, `viscous
        // cycles` gives `preferred` the value `circles` and the result is `vicious circles`.
        lint = m.lint(whole, {Suggestion::replace_with_match_case(U"vicious " + preferred, m.text(whole))});
        if (lint) {
            lint->message = preference == Preference::Circle
                                ? "The idiom uses the word `vicious`, not `viscous`, which describes thick liquids. "
                                  "And we prefer `circle` over `cycle`."
                                : "The idiom uses the word `vicious`, not `viscous`, which describes thick liquids. "
                                  "And we prefer `cycle` over `circle`.";
        }
    }
    // Still empty when neither word was wrong, which means no report.
    return lint;
}

}  // namespace

const RuleRow kTheHowWhy{
    .name = "TheHowWhy",
    .pattern = any_of(seq("the", ws, "how", unless(ws, "to")), seq("the", ws, "who", unless(ws, "'s", ws, "who")),
                      seq("the", ws, "why"), seq("the", ws, "when"), seq("the", ws, "what")),
    .reads_context = true,
    .accept = question_word_meant,
    .span = tokens(0, 1),
    .suggestions = {remove()},
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "Remove `the` before `{}`. In most contexts, `{}` alone is clearer.",
    .message_fills = {token(2), token(2)},
    .description = "Removes the extra `the` from expressions like `the how`, skipping `how to` and `who's who`.",
    .examples = {{"I know the how.", "I know how."}},
    .allows = {"I read the how-to guide.", "We saw The Who live."},
};

// `theses` is also the proper plural of `thesis`, so a noun or proper noun must follow. In `two
// theses on it` the next word is a preposition and nothing is reported.
const RuleRow kThesesThese{
    .name = "ThesesThese",
    .pattern = seq("theses", ws, upos({UPOS::NOUN, UPOS::PROPN})),
    .span = token(0),
    .suggestions = {replace("these")},
    .kind = LintKind::Spelling,
    .priority = 1,
    .message = "Did you mean `these`?",
    .description = "Corrects the common misspelling of `these` as `theses`.",
    .examples = {{"I like theses books.", "I like these books."}},
    .allows = {"She wrote two theses on it."},
};

const RuleRow kThingThink{
    .name = "ThingThink",
    .pattern = seq(any_of(word_set({"i", "you", "we", "they"}),
                          word_set({"anybody", "anyone", "everybody", "everyone"}), phrase("every body"),
                          seq(word_set({"have", "had", "has", "having", "need", "needed", "needs", "needing", "want",
                                        "wanted", "wants", "wanting", "try", "tried", "tries", "trying"}),
                              ws, "to"),
                          word_set({"can", "cannot", "can't", "could", "couldn't", "may", "might", "mightn't", "must",
                                    "mustn't", "shall", "shan't", "should", "shouldn't", "will", "won't"}),
                          word_set({"always", "sometimes", "often", "usually", "never"})),
                   ws, "thing"),
    .span = last_token,
    .suggestions = {replace("think")},
    .kind = LintKind::Typo,
    .priority = 31,
    .message = "Did you mean `think`?",
    .description = "Corrects the typo `thing` when it should be `think`.",
    .examples = {{"I thing so.", "I think so."}},
    .allows = {"I think so.", "It is a good thing."},
};

const RuleRow kThoughThought{
    .name = "ThoughThought",
    .pattern = seq(kind_is_but_is_not(&TokenKind::is_subject_pronoun, &TokenKind::is_object_pronoun), ws, "though", ws,
                   any_of(subject_pronoun, "that")),
    .span = the_only_token("though"),
    .suggestions = {replace("thought")},
    .kind = LintKind::Typo,
    .priority = 127,
    .message = "Is this a typo for `thought`?",
    .description = "Corrects `though` when it's a typo for `thought`.",
    .examples = {{"She though he left.", "She thought he left."}},
    .allows = {"She thought he left.", "Even though he left, she stayed."},
};

// No span is named, and the example shows the replacement covering both words and the space
// between them. The hook looks at the word after the match, which is why the row sets
// `reads_context`.
const RuleRow kWhereas{
    .name = "Whereas",
    .pattern = seq("where", ws, "as"),
    .reads_context = true,
    .accept = whereas_meant,
    .suggestions = {replace("whereas")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "`Whereas` is commonly mistaken for `where as`.",
    .description = "The Whereas rule is designed to identify instances where the phrase `where as` is used in text and "
                   "suggests replacing it with the single word `whereas`.",
    .examples = {{"He likes tea, where as she likes coffee.", "He likes tea, whereas she likes coffee."}},
    .allows = {"This is the town where as a child I lived.", "It is a place where as many as ten people sleep."},
};

// This row and the next are at odds by design: `vicious cycle` is reported here and allowed there,
// and `vicious circle` the other way round. For `viscous cycle` this one suggests `vicious
// circle`, the other `vicious cycle`.
const RuleRow kViciousCircle{
    .name = "ViciousCircle",
    .pattern = vicious_pattern(Preference::Circle),
    .make = [](const Match& m) { return vicious_lint(m, Preference::Circle); },
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Corrects and standardizes common errors and variants of `vicious/virtuous circle`.",
    .examples = {{"It is a viscous circle.", "It is a vicious circle."}},
    .allows = {"It is a vicious circle.", "It is a virtuous circle."},
};

const RuleRow kViciousCycle{
    .name = "ViciousCycle",
    .pattern = vicious_pattern(Preference::Cycle),
    .make = [](const Match& m) { return vicious_lint(m, Preference::Cycle); },
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Corrects and standardizes common errors and variants of `vicious/virtuous cycle`.",
    .examples = {{"It is a viscous cycle.", "It is a vicious cycle."}},
    .allows = {"It is a vicious cycle."},
};

const RuleRow kViciousCircleOrCycle{
    .name = "ViciousCircleOrCycle",
    .pattern = vicious_pattern(Preference::Either),
    .make = [](const Match& m) { return vicious_lint(m, Preference::Either); },
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Corrects common errors in `vicious/virtuous circle/cycle`.",
    .examples = {{"It is a viscous cycle.", "It is a vicious cycle."}},
    .allows = {"It is a vicious cycle."},
};

}  // namespace lexoran_core::linting::look_alikes

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The array is static because the returned span only points at it and must stay valid after the
// call. The same holds for the rows it is built from, which live at namespace scope.
std::span<const Rule> style_look_alikes_rules() {
    static const Rule rules[] = {
        chunk("miscellaneous", look_alikes::kTheHowWhy),
        chunk("miscellaneous", look_alikes::kThesesThese),
        chunk("miscellaneous", look_alikes::kThingThink),
        chunk("miscellaneous", look_alikes::kThoughThought),
        chunk("miscellaneous", look_alikes::kViciousCircle),
        chunk("miscellaneous", look_alikes::kViciousCircleOrCycle),
        chunk("miscellaneous", look_alikes::kViciousCycle),
        chunk("miscellaneous", look_alikes::kWhereas),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
