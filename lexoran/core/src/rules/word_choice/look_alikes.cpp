// Look-alike words and mixed-up idioms.
#include "rules/word_choice/look_alikes.h"

#include <algorithm>
#include <string>

#include "common/utf8.h"
#include "linting/merged_rule.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// ---- FleshOutVsFullFledged.

enum class Form { Base, Past, ThirdPerson, Progressive };
// Other stands for the "pledge" forms, the remaining words that kFledgeForms lets through.
enum class Stem { Fledge, Flesh, Other };

// Indexed by the number of a Form, so the order must stay base, past, third person, progressive,
// as in that enum.
constexpr std::string_view kFleshForms[] = {"flesh", "fleshed", "fleshes", "fleshing"};

// The last letter is enough for the regular verbs in kFledgeForms: "fledged" ends in d, "fledges"
// in s, "fledging" in g. An empty text is read as a space and falls to Base. An irregular verb
// added to the set would be misjudged.
Form form_of(std::u32string_view verb) {
    switch (verb.empty() ? U' ' : verb.back()) {
        case U'd': case U'D': return Form::Past;
        case U's': case U'S': return Form::ThirdPerson;
        case U'g': case U'G': return Form::Progressive;
        default: return Form::Base;
    }
}

// Five letters are compared because "fledging" has no e after the g, so a test for "fledge" would
// miss it.
Stem stem_of(std::u32string_view verb) {
    if (verb.size() >= 5 && starts_with_ignore_ascii_case_str(verb, "fledg")) return Stem::Fledge;
    if (verb.size() >= 5 && starts_with_ignore_ascii_case_str(verb, "flesh")) return Stem::Flesh;
    return Stem::Other;
}

// Flesh swaps the verb for a form of "flesh", Fledged rewrites the phrase with "fledged", and
// Confusion offers both idioms. None means no lint.
enum class Outcome { None, Flesh, Fledged, Confusion };

// Decides from four facts: whether "full" or "fully" leads, the verb's stem and form, and whether
// "out" follows. Without the lead word just "out" after a verb other than "flesh" is wrong, as in
// "pledge out".
Outcome outcome(bool full, Stem stem, Form form, bool out) {
    if (!full) return stem != Stem::Flesh && out ? Outcome::Flesh : Outcome::None;
    switch (stem) {
        case Stem::Fledge:
            // "Full fledge" lacks its ending and becomes "full fledged". With "out" after it the
            // intention is unclear, and nothing is reported.
            if (form == Form::Base) return out ? Outcome::None : Outcome::Fledged;
            // "Fully fledged" is correct, while "fully fledged out" mixes the two idioms.
            if (form == Form::Past) return out ? Outcome::Confusion : Outcome::None;
            return Outcome::None;
        case Stem::Flesh:
            // "Fully fleshed out" is correct. Without "out", "fully fleshed" could be either idiom
            // cut short.
            return form == Form::Past && !out ? Outcome::Confusion : Outcome::None;
        case Stem::Other:
            // "Full pledge" and "full pledged" are taken for "full fledged". "Fully pledged out"
            // could be either idiom, and the other forms are left alone.
            if (!out) return form == Form::Base || form == Form::Past ? Outcome::Fledged : Outcome::None;
            return form == Form::Past ? Outcome::Confusion : Outcome::None;
    }
    return Outcome::None;
}

// Works out the parts of the match by position, drops an "out" that belongs to later words, checks
// the separators and lets outcome() choose the correction. Words stand at even positions and
// separators at odd ones, and the index arithmetic below relies on that.
std::optional<Lint> flesh_out_vs_full_fledged(const Match& m) {
    std::size_t n = m.size();
    const bool full = m.is(0, "full") || m.is(0, "fully");
    const std::size_t verb_at = full ? 2 : 0;
    if (verb_at >= n) return std::nullopt;
    bool out = m.is(n - 1, "out");
    // "full-fledged out-of-the-box", "fledged out of the nest": the "out" belongs to what follows.
    if (out && m.context && !m.context->after.empty()) {
        Tokens after = m.context->after;
        bool hyphen = after[0].kind.is_punctuation_kind(Punctuation::Hyphen);
        bool of = after.size() >= 2 && after[0].kind.is_whitespace() && eq_str(after[1].get_ch(m.source), "of");
        if (hyphen || of) {
            // Two tokens go, "out" and the separator before it. "Full-fledge out-of-the-box"
            // shrinks from five tokens to three and is judged as "full-fledge"; "fledged out of
            // the nest" shrinks to the verb alone and ends at the next test.
            n -= 2;
            out = false;
        }
    }
    // A verb with neither lead word nor "out" is ordinary use.
    if (n <= 1) return std::nullopt;
    bool all_hyphens = true;
    bool all_spaces = true;
    // Checks the separators at 1 and 3. A mixture, as in "full-pledged out", gives no lint,
    // because the suggestions need one separator for the whole phrase.
    for (std::size_t i = 1; i < n; i += 2) {
        all_hyphens = all_hyphens && m[i].kind.is_punctuation_kind(Punctuation::Hyphen);
        all_spaces = all_spaces && m[i].kind.is_whitespace();
    }
    if (!all_hyphens && !all_spaces) return std::nullopt;
    const std::u32string_view separator = all_hyphens ? U"-" : U" ";
    const std::u32string_view verb = m.text(verb_at);
    const Form form = form_of(verb);
    const int last = static_cast<int>(n) - 1;
    // Sets the message for the chosen case and passes an absent lint through unchanged.
    auto with_message = [](std::optional<Lint> lint, std::string_view message) {
        if (lint) lint->message = std::string(message);
        return lint;
    };
    switch (outcome(full, stem_of(verb), form, out)) {
        case Outcome::None:
            return std::nullopt;
        case Outcome::Flesh:
            // The verb is replaced in the same form: "fledging out" is Progressive, index 3, and
            // becomes "fleshing out".
            return with_message(m.lint(token(static_cast<int>(verb_at)), {replace(kFleshForms[static_cast<int>(form)])}),
                                "This idiom uses the word `flesh`.");
        // This outcome arises only after "full" or "fully", so tokens 0 and 1 are that word and
        // its separator. They are kept and also serve as the model for letter case: "full-pledge"
        // becomes "full-fledged".
        case Outcome::Fledged: {
            std::u32string fledged(m.text(tokens(0, 1)));
            fledged += U"fledged";
            std::u32string_view template_text = m.text(tokens(0, 1));
            return with_message(
                m.lint(tokens(0, last), {Suggestion::replace_with_match_case(std::move(fledged), template_text)}),
                "This idiom uses the word `fledged`.");
        }
        // The range starts at the verb, so the lead word stays, and it takes in an "out" if there
        // is one. "Fully fleshed" is offered as "fully fledged" or "fully fleshed out".
        case Outcome::Confusion: {
            std::u32string fleshed_out = U"fleshed";
            fleshed_out += separator;
            fleshed_out += U"out";
            return with_message(m.lint(tokens(static_cast<int>(verb_at), last),
                                       {Suggestion::replace_with_match_case_str("fledged", verb),
                                        Suggestion::replace_with_match_case(std::move(fleshed_out), verb)}),
                                "Perhaps you're confusing `fully fledged` and `fleshed out`?");
        }
    }
    return std::nullopt;
}

// stem_of and form_of rely on this list: three stems, with regular endings. A new word here has to
// fit both.
const Pattern kFledgeForms = shared(word_set({"fledge", "fledged", "fledges", "fledging", "flesh", "fleshed",
                                             "fleshes", "fleshing", "pledge", "pledged", "pledges", "pledging"}));

// ---- FreePredicate.

const Pattern kLinkingLike = shared(word_set({"be", "is", "am", "are", "was", "were", "being", "been"}));

bool matches_fee(const Token& token, std::u32string_view source) {
    return token.kind.is_noun() && eq_str(token.get_ch(source), "fee");
}

// Tells whether "fee" ends its noun phrase, so that "free" could stand there. Punctuation, a
// conjunction or a preposition shows that it does, as in "is fee for members". A hyphen does not,
// so "is fee-based" is left alone.
bool follows_fee(const Token& token, std::u32string_view) {
    const TokenKind& kind = token.kind;
    if (kind.is_punctuation()) return !kind.is_punctuation_kind(Punctuation::Hyphen);
    return kind.is_conjunction() || kind.is_preposition();
}

// ---- HopHope.

struct HopForm {
    std::string_view hope;
    std::string_view hop;
};
// The three forms in the pattern of kToHop each need a row here, or their match yields no lint.
constexpr HopForm kHopForms[] = {{"hope", "hop"}, {"hoped", "hopped"}, {"hoping", "hopping"}};

}  // namespace

// "Prices fell that year" and "rain fell like a curtain" are the verb "fall": after a word
// other than "didn't" or "doesn't", only a personal subject pronoun before "fell", or "free",
// "comfortable" or "good" after it, shows "feel" was meant.
bool feel_is_meant(const Match& m) {
    // The match starts with "fell" or with "didn't" or "doesn't". After those two a base form is
    // needed, so "fell" is wrong without further evidence.
    if (!m.is(0, "fell")) return true;
    if (m.is(2, "free") || m.is(2, "comfortable") || m.is(2, "good")) return true;
    return m.preceded_by_word([](const Token& t, std::u32string_view s) {
        // "It" passes both pronoun tests but often goes with falling, as in "it fell like a
        // stone", so it does not count as a sign of "feel".
        return t.kind.is_subject_pronoun() && t.kind.is_personal_pronoun() && !eq_str(t.get_ch(s), "it");
    });
}

// "Fell" is token 2 after "didn't" and token 0 in the other alternative, so the span looks the
// word up instead of using a fixed position.
const RuleRow kFeelFell{
    .name = "FeelFell",
    .pattern = any_of(seq(word_set({"didn't", "doesn't"}), ws, "fell"),
                      seq("fell", ws,
                          word_set({"comfortable", "free", "good", "i", "i'm", "it", "it's", "like", "that", "we",
                                    "you"}))),
    .reads_context = true,
    .accept = feel_is_meant,
    .span = the_only_token("fell"),
    .suggestions = {replace("feel")},
    .kind = LintKind::Typo,
    .priority = 127,
    .message = "It looks like this is a typo, did you mean `feel`?",
    .description = "Corrects some expressions using `fell` where `feel` is correct.",
    .examples = {{"I didn't fell well.", "I didn't feel well."}},
    .allows = {"The tree fell in the storm.", "Prices fell that year.", "The rain fell like a curtain."},
};

// "Kid" is a common word, so one of four lead words must come directly before it. "First" is not
// part of the match.
const RuleRow kFirstAidKit{
    .name = "FirstAidKit",
    .pattern = seq(word_set({"aid", "starter", "travel", "tool"}), ws, "kid"),
    .span = token(2),
    .suggestions = {replace("kit")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Did you mean `kit` (a set of items) instead of “kid”?",
    .description = "Detects when “kid” after “aid”, “starter”, “travel”, or “tool” should be “kit” (a set of "
                   "supplies).",
    .examples = {{"Bring the first aid kid.", "Bring the first aid kit."}},
    .allows = {"Bring the first aid kit."},
};

const RuleRow kFishNorFowl{
    .name = "FishNorFowl",
    .pattern = seq(word_set({"neither", "niether"}), ws, words("fish nor"), ws, word_set({"foul", "bird"})),
    .make = [](const Match& m) {
        auto lint = m.lint(token(6));
        // Token 6 is "foul" or "bird", and the first letter tells them apart. "Foul" is a
        // misspelling and keeps the row's kind and message. "Bird" is a different word, so both
        // are changed, while the suggestion "fowl" stays the same.
        if (lint && !starts_with_ignore_ascii_case_str(m.text(6), "f")) {
            lint->lint_kind = LintKind::Nonstandard;
            lint->message = "The standard idiom is `neither fish nor fowl`.";
        }
        return lint;
    },
    .suggestions = {replace("fowl")},
    .kind = LintKind::Spelling,
    .priority = 127,
    .message = "The correct spelling is `fowl`, meaning `bird`. `Foul` is an adjective meaning `dirty` or `offensive`.",
    .description = "Corrects `neither fish nor foul` and `neither fish nor bird` to `neither fish nor fowl`.",
    .examples = {{"It is neither fish nor foul.", "It is neither fish nor fowl."}},
    .allows = {"It is neither fish nor fowl."},
};

const RuleRow kFleshOutVsFullFledged{
    .name = "FleshOutVsFullFledged",
    // "full"/"fully" is no form of the verb, so trying the verb alone after it fails the same way
    // the optional part would; written as two alternatives, the rule is tried only at its words.
    .pattern = any_of(seq(word_set({"full", "fully"}), ws_or_hyphen, kFledgeForms, opt(ws_or_hyphen, "out")),
                      seq(kFledgeForms, opt(ws_or_hyphen, "out"))),
    .reads_context = true,
    .make = flesh_out_vs_full_fledged,
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom uses the word `flesh`.",
    .description = "Corrects mixing up `flesh out` and `full fledged`.",
    .examples = {{"It is a full fledge product.", "It is a full fledged product."}},
    .allows = {"We need to flesh out the plan.", "The young birds fledged out of the nest."},
};

// The adverb row moves "fee" from token 2 to token 4, and the range in each row follows it. The
// token after "fee" is needed for the match but is not replaced. The white space before it is
// optional, so both "is fee." and "is fee for" are covered.
const RuleRow kFreePredicate{
    .name = "FreePredicate",
    .pattern = rows<TokenRange>({
        {seq(kLinkingLike, ws, token_where(matches_fee), opt_ws, token_where(follows_fee)), token(2)},
        {seq(kLinkingLike, ws, adverb, ws, token_where(matches_fee), opt_ws, token_where(follows_fee)),
         token(4)},
    }),
    .span = row_range,
    .suggestions = {replace("free")},
    .kind = LintKind::WordChoice,
    .priority = 38,
    .message = "Use `free` here to show that something costs nothing.",
    .description = "Helps swap in `free` when a linking verb is followed by the noun `fee`.",
    .examples = {{"The entry is fee for members.", "The entry is free for members."}},
    .allows = {"The fee is high."},
};

// "Halo effects", "Halo around the moon", "Halo 3": a noun, preposition or number after it
// shows the ring of light or a name, not the greeting.
bool greets(const Match& m) {
    return !m.followed_by_word([](const Token& t, std::u32string_view) {
        const TokenKind& kind = t.kind;
        // A word that can be a noun but also a pronoun or an adverb does not count as naming
        // something, so it does not block the greeting.
        bool naming = kind.is_noun() && !kind.is_pronoun() && !kind.is_adverb();
        return naming || kind.is_preposition() || kind.is_number();
    });
}

const RuleRow kHelloGreeting{
    .name = "HelloGreeting",
    // The first word of its chunk, whatever spaces or quotes come before it; matched from "halo"
    // itself, so that the rule is tried only there.
    .pattern = "halo",
    .reads_context = true,
    .accept = [](const Match& m) {
        // Without context it cannot be known that the word comes first, so the match is refused.
        if (!m.context) return false;
        Tokens before = m.context->before;
        // An empty context passes, and so do quotes and spaces. A single word before "halo" is
        // enough to refuse it.
        return std::none_of(before.begin(), before.end(), [](const Token& t) { return t.kind.is_word_like(); }) &&
               greets(m);
    },
    .suggestions = {replace("hello")},
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Prefer `hello` as a greeting; `halo` refers to the optical effect.",
    .description = "Encourages greeting someone with `hello` instead of the homophone `halo`.",
    .examples = {{"Halo, how are you?", "Hello, how are you?"}},
    .allows = {"We saw the halo around the moon.", "Halo effects shape first impressions."},
};

// One half of HopHope: "hoping on the bus" becomes "hopping on the bus". The closing noun has to
// be one of the listed rides or "call", so "hope on the horizon" does not match.
const RuleRow kToHop{
    .pattern = seq(word_set({"hoping", "hoped", "hope"}), ws, "on", ws, determiner, ws,
                   word_set({"airplane", "plane", "bus", "call", "train"})),
    .make = [](const Match& m) -> std::optional<Lint> {
        for (const HopForm& form : kHopForms) {
            if (!m.is(0, form.hope)) continue;
            auto lint = m.lint(token(0), {replace(form.hop)});
            if (lint) {
                // Replaces the row's message, whose two gaps are meant for the suggested form and
                // the word as written. The matched text is UTF-32 and has to be encoded before it
                // can join the message.
                lint->message = "Did you mean to use " + std::string(form.hop) + " instead of " +
                                common::utf8::encode(m.text(0)) + " in this context?";
            }
            return lint;
        }
        return std::nullopt;
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Did you mean to use {} instead of {} in this context?",
};

// Matched from "hop", so that its run over the document fails fast elsewhere; the noun or
// pronoun before it is read from the context.
const RuleRow kToHope{
    .pattern = seq(word_set({"hop", "hopped"}), ws, nominal),
    .reads_context = true,
    .accept = [](const Match& m) {
        return m.preceded_by_word([](const Token& t, std::u32string_view) { return t.kind.is_nominal(); });
    },
    .span = token(0),
    .suggestions = {replace("hope")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Did you mean to use 'hope' instead of 'hop' in this context?",
};

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kHopHopeExamples[] = {
    {"I hop you are well.", "I hope you are well."},
    {"We hope on the bus.", "We hop on the bus."},
};

// Joins the two opposite corrections into one linter with a shared description. The rows go from
// "hope" to "hop" and back, but each asks for different neighbours, so the corrected example
// sentences do not set off the other row. The caller owns the result.
std::unique_ptr<Linter> hop_hope() {
    return std::make_unique<MergedRule>(
        "Handles common errors involving `hop` and `hope`. Ensures `hop` is used correctly in phrases like `hop on a "
        "bus` while correcting mistaken uses of `hope` in contexts where `hop` is expected.",
        sub_rules(kToHop, kToHope), OwnSentences{kHopHopeExamples, {}});
}

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// HopHope is made of two rows, so it is registered by name with a factory that builds the merged
// linter and has no use for the dictionary. The other entries pass their rows directly. The static
// array keeps the returned span valid after the call.
std::span<const Rule> word_choice_look_alikes_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kFeelFell),
        chunk("word_choice", word_choice::kFirstAidKit),
        chunk("word_choice", word_choice::kFishNorFowl),
        chunk("word_choice", word_choice::kFleshOutVsFullFledged),
        chunk("word_choice", word_choice::kFreePredicate),
        chunk("word_choice", word_choice::kHelloGreeting),
        plain("word_choice", "HopHope",
              [](const SharedDictionary&) -> std::unique_ptr<Linter> { return word_choice::hop_hope(); }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
