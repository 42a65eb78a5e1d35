// Verb and preposition rules.
#include "rules/grammar/verb_prepositions.h"

#include "common/utf8.h"
#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::verb_prepositions {

using namespace kit;

namespace {

std::optional<Lint> ask_no_preposition_lint(const Match& m) {
    // A full match has five tokens: verb, space, "to", space, pronoun. The guard keeps the fixed
    // positions below in range.
    if (m.size() < 5) return std::nullopt;
    // Removes "to" together with the space after it. Tokens 2 and 3 go, so "asked to us" becomes
    // "asked us"; dropping "to" alone would leave two spaces.
    auto lint = m.lint(tokens(2, 3), {Suggestion::replace_with(U"")});
    if (lint) {
        lint->message = "The verb `to " + common::utf8::encode(to_lower(m.text(0)).view()) +
                        " someone` should not be preceded by the preposition `to`.";
    }
    return lint;
}

bool aspire_to_accepts(const Match& m) {
    // Inside a sentence "Aspire" is a name.
    if (m.text(0) == U"Aspire" && m.context) {
        Tokens before = m.context->before;
        if (!before.empty() && !(before.size() == 1 && before[0].kind.is_whitespace())) return false;
    }
    // The neighbours are checked on both sides: a preceding word known to context_predicates, or a
    // following "AWS" in capitals, drops the match.
    if (m.preceded_by_word(context_predicates::aspire_to_preceder)) return false;
    return !m.followed_by_word([](const Token& t, std::u32string_view source) { return t.get_ch(source) == U"AWS"; });
}

// Sorts the matches by verb form. "over" is accepted after each form, "with" only after
// "obsessed". So "obsess with" is changed to "over", "obsessed with" is left alone, and "obsessed
// about" gets two suggestions.
std::optional<Lint> obsess_preposition_lint(const Match& m) {
    std::u32string_view verb = m.text(0);
    std::u32string_view preposition = m.text(m.size() - 1);
    // The suffix "ed" singles out "obsessed" among the four forms the pattern lets in.
    const bool past = verb.size() >= 2 && ends_with_ignore_ascii_case_str(verb, "ed");
    if (eq_str(preposition, "over") || (past && eq_str(preposition, "with"))) return std::nullopt;
    const TokenRange span = last_token;
    if (past) {
        // After "obsessed" both prepositions are possible with different meanings, so both are
        // offered and the message explains the choice. Each takes its letter case from the
        // preposition it replaces.
        auto lint = m.lint(span, {Suggestion::replace_with_match_case_str("over", preposition),
                                  Suggestion::replace_with_match_case_str("with", preposition)});
        if (lint) {
            lint->message = "For `excessively preoccupied with` use `obsessed with`. For `paid close attention to "
                            "details` use `obsessed over`";
        }
        return lint;
    }
    auto lint = m.lint(span, {Suggestion::replace_with_match_case_str("over", preposition)});
    if (lint) lint->message = "Use 'over' instead of '" + common::utf8::encode(preposition) + "'.";
    return lint;
}

// Adjectives that take a preposition and stand after the verb, not before a noun ("They are
// nice people", "We are close friends" need none).
const Pattern kNeedsPreposition = shared(word_set({"interested", "afraid", "aware", "fond"}));

// The last matched token may be one of the two optional tokens that end the pattern, typically the
// word after the noun. In "They are fond people of" that is "of", tagged as an adposition, so the
// match is dropped. A last token without metadata doesn't stop the lint.
bool missing_preposition_accepts(const Match& m) {
    const DictWordMetadata* last = m[m.size() - 1].kind.metadata();
    return !(last && last->pos_tag == UPOS::ADP);
}

// The word after "to" decides: in "take a look to see", "to" opens an infinitive and must stay.
// The predicate gets the matched tokens along with the next word.
bool take_a_look_to_accepts(const Match& m) {
    return !m.followed_by_word([&](const Token& t, std::u32string_view source) {
        return context_predicates::take_a_look_to_follower(m.tokens, t, source);
    });
}

// "for reasons of saving time".
bool reason_for_doing_accepts(const Match& m) {
    // The expected tokens are noun, space, "of", space, progressive verb.
    if (m.size() != 5) return false;
    // Both conditions must hold for the exception, the plural and a "for" before it. "the reasons
    // of leaving" and "for reason of saving" are still reported.
    return !(m.text(0).ends_with(U's') &&
             m.preceded_by_word([](const Token& t, std::u32string_view source) { return eq_str(t.get_ch(source), "for"); }));
}

// Stands on both sides of the auxiliary and adjective in kMissingPreposition, as subject and as
// the noun that lacks its preposition.
const Pattern kNounLike = upos({UPOS::NOUN, UPOS::PRON, UPOS::PROPN});

}  // namespace

// The closing list of pronouns is what separates "asked to us" from an infinitive such as "asked
// to leave", which has to stay. The row sets no message because the lint quotes the matched verb
// in its own.
const RuleRow kAskNoPreposition{
    .name = "AskNoPreposition",
    .pattern = seq(word_set({"ask", "asks", "asked", "asking", "tell", "tells", "told", "telling"}), ws, "to", ws,
                   word_set({"me", "you", "him", "her", "it", "us", "them", "one"})),
    .make = ask_no_preposition_lint,
    .kind = LintKind::WordChoice,
    .priority = 63,
    .description = "Identifies sequences like `ask to us` or `tell to him` and recommends removing the superfluous "
                   "“to”.",
    .examples = {{"She asked to us.", "She asked us."}},
    .allows = {"She asked to leave."},
};

// aspire_to_accepts reads the tokens before the match as the start of the sentence, so the
// sentence scope and reads_context are both needed. Token 2 is "for", the one word replaced.
const RuleRow kAspireTo{
    .name = "AspireTo",
    .scope = Scope::Sentence,
    .pattern = seq(word_set({"aspire", "aspired", "aspires", "aspiring"}), ws, "for"),
    .reads_context = true,
    .accept = aspire_to_accepts,
    .span = token(2),
    .suggestions = {replace("to")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Use `aspire to` instead of `aspire for`.",
    .description = "Corrects `aspire for` to `aspire to`.",
    .examples = {{"She aspires for greatness.", "She aspires to greatness."}},
    .allows = {"We aspire for AWS skills."},
};

// The pattern takes in every preposition, the right ones included; obsess_preposition_lint turns
// those down by returning nothing.
const RuleRow kObsessPreposition{
    .name = "ObsessPreposition",
    .pattern = seq(word_set({"obsess", "obsessed", "obsesses", "obsessing"}), ws, preposition),
    .make = obsess_preposition_lint,
    .kind = LintKind::Usage,
    .priority = 127,
    .description = "Ensures valid prepositions are used with `obsess`",
    .examples = {{"they obsess with it", "they obsess over it"}},
    .allows = {"obsessed over it, obsessed with it"},
};

// The span runs from "off" to the last matched token, whether or not "of" was there. "thrive off"
// and "thrive off of" therefore both end up with a single "on", with no stray "of" left behind.
const RuleRow kThriveOn{
    .name = "ThriveOn",
    .pattern = seq(word_set({"thrive", "thrived", "thrives", "thriving"}), ws, "off", opt(ws, "of")),
    .span = tokens(2, -1),
    .suggestions = {replace("on")},
    .kind = LintKind::Style,
    .priority = 127,
    .message = "Consider using `thrive on` instead of `thrive off` or `thrive off of`.",
    .description = "Corrects `thrive off` and `thrive off of` to `thrive on`.",
    .examples = {{"they thrive off praise", "they thrive on praise"}},
};

const RuleRow kMissingPreposition{
    .name = "MissingPreposition",
    .pattern = seq(longest_of(anchor_start, seq(non_quantifier_determiner, ws)), kNounLike, ws, upos({UPOS::AUX}), ws,
                   all_of(upos({UPOS::ADJ}), kNeedsPreposition), ws, kNounLike, opt(any_token), opt(any_token)),
    .accept = missing_preposition_accepts,
    .span = tokens(2, 3),
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .message = "You may be missing a preposition here.",
    .description = "Locates potentially missing prepositions.",
    .allows = {"I am interested in science."},
};

// "look" must follow "a" directly, so "take a quick look to" isn't covered. Just the final "to" is
// replaced, and the word after it is checked through the context.
const RuleRow kTakeALookTo{
    .name = "TakeALookTo",
    .pattern = seq(any_of(word_set({"take", "took", "taken", "takes", "taking"}),
                          word_set({"have", "had", "has", "having"})),
                   ws, "a", ws, "look", ws, "to"),
    .reads_context = true,
    .accept = take_a_look_to_accepts,
    .span = last_token,
    .suggestions = {replace("at")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This phrase uses `to` rather than `at`",
    .description = "Corrects `take a look to`/`have a look to` to correctly use `at`.",
    .examples = {{"I took a look to the map", "I took a look at the map"}},
    .allows = {"take a look to see"},
};

// Token 2 is "of". The word before the match matters for the "for reasons of" exception, hence
// reads_context.
const RuleRow kReasonForDoing{
    .name = "ReasonForDoing",
    .pattern = seq(word_set({"reason", "reasons"}), ws, "of", ws, verb_progressive_form),
    .reads_context = true,
    .accept = reason_for_doing_accepts,
    .span = token(2),
    .suggestions = {replace("for")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Use 'for' instead of 'of' with 'reason' and progressive verbs.",
    .description = "Corrects `reason of doing` to `reason for doing` etc.",
    .examples = {{"the reason of leaving", "the reason for leaving"}},
    .allows = {"for reasons of saving time"},
};

// The second pattern is an exception measured from the same first token: five tokens of whatever
// kind, a space, then the listed noun. In "unsure to what extent" the five are "unsure", space,
// "to", space and "what", so the phrase is left alone. Changing the length of the first pattern
// means changing this count too.
const RuleRow kAsToInterrogative{
    .name = "AsToInterrogative",
    .pattern = but_not(seq(word_set({"curious", "unsure"}), ws, "to", ws,
                           word_set({"how", "what", "what's", "which", "when", "when's", "where", "whether", "who",
                                     "who's", "whose", "whom", "why"})),
                       seq(any_token, any_token, any_token, any_token, any_token, ws,
                           word_set({"degree", "extent", "extend"}))),
    .span = token(2),
    .suggestions = {replace("as to")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This construction requires `as to` instead of just `to`.",
    .description = "Corrects `to` to `as to` between certain adjectives and `wh-words`.",
    .examples = {{"I am unsure to what happened", "I am unsure as to what happened"}},
};

}  // namespace lexoran_core::linting::verb_prepositions

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> verb_prepositions_rules() {
    // Static storage keeps the returned span valid after the call. kAspireTo is the one row here
    // with sentence scope, and the one registered with plain instead of chunk.
    static const Rule rules[] = {
        chunk("grammar", verb_prepositions::kAsToInterrogative),
        chunk("grammar", verb_prepositions::kAskNoPreposition),
        chunk("grammar", verb_prepositions::kMissingPreposition),
        chunk("grammar", verb_prepositions::kObsessPreposition),
        chunk("grammar", verb_prepositions::kReasonForDoing),
        chunk("grammar", verb_prepositions::kTakeALookTo),
        chunk("grammar", verb_prepositions::kThriveOn),
        plain("grammar", verb_prepositions::kAspireTo),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
