// Wrong words in collocations.
#include "rules/word_choice/collocations.h"

#include <string>

#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// Passed by kDenyOffer to followed_by_word, to tell "the offer of a bribe" from an offer that was
// simply turned down.
bool reads_of(const Token& token, std::u32string_view source) { return eq_str(token.get_ch(source), "of"); }

// Passed by kDoMistake to followed_by_word. A word without dictionary metadata does not count as a
// verb, and neither does a progressive form, so an -ing word after the mistake leaves the
// correction in place.
bool is_verb_not_progressive(const Token& token, std::u32string_view) {
    return token.kind.metadata() && token.kind.is_verb() && !token.kind.is_verb_progressive_form();
}

}  // namespace

// Only the verb is replaced, so an optional determiner and the word "offer" stay as written. As in
// the other rules here whose make asks about neighbouring words, reads_context is set.
const RuleRow kDenyOffer{
    .name = "DenyOffer",
    .pattern = seq(word_set({"deny", "denies", "denied", "denying"}), ws, opt(determiner, ws),
                   word_set({"offer", "offers"})),
    .reads_context = true,
    // "denied the offer of a bribe" says it was never offered; there "deny" is right.
    .make = [](const Match& m) -> std::optional<Lint> {
        if (m.followed_by_word(reads_of)) return std::nullopt;
        std::u32string_view verb = m.text(0);
        // Calling back() on an empty view is undefined, so this check has to come before the
        // switch.
        if (verb.empty()) return std::nullopt;
        // The four verb forms of the pattern end in four different letters, so the last letter is
        // enough to pick replacements in the same form: "denied" ends in "d" and gives "declined"
        // and "rejected". The text is as the writer typed it, hence both cases of each letter.
        switch (verb.back()) {
            case U'y': case U'Y': return m.lint(token(0), {replace("decline"), replace("reject")});
            case U's': case U'S': return m.lint(token(0), {replace("declines"), replace("rejects")});
            case U'd': case U'D': return m.lint(token(0), {replace("declined"), replace("rejected")});
            case U'g': case U'G': return m.lint(token(0), {replace("declining"), replace("rejecting")});
            // No form in the pattern ends up here. A form added there with another ending would
            // match but give no lint until it gets its own case.
            default: return std::nullopt;
        }
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "You would `deny` permission or a request, but `decline` or `reject` an offer.",
    .description = "Corrects `deny` when used with `offer` to `decline` or `reject`.",
    .examples = {{"They denied the offer.", "They declined the offer."}},
    .allows = {"He denied the offer of a bribe."},
};

// The match needs the whole phrase, but only the verb at token 0 changes, so "hood" or "bonnet" is
// kept as the writer chose.
const RuleRow kDigUnderTheHood{
    .name = "DigUnderTheHood",
    .pattern = seq(word_set({"dig", "digging", "digs", "dug"}), ws, words("under the"), ws, word_set({"hood", "bonnet"})),
    .make = [](const Match& m) -> std::optional<Lint> {
        std::u32string_view verb = m.text(0);
        // With fewer than two letters, size() - 2 would wrap round to a huge offset and substr
        // would throw.
        if (verb.size() < 2) return std::nullopt;
        // One letter is too little here, since "dig", "digging" and "dug" share the final "g". The
        // last two differ for each form: "ig", "gs", "ng" and "ug".
        std::u32string_view tail = verb.substr(verb.size() - 2);
        std::string_view form;
        if (eq_str(tail, "gs")) form = "looks";
        else if (eq_str(tail, "ig")) form = "look";
        else if (eq_str(tail, "ng")) form = "looking";
        else if (eq_str(tail, "ug")) form = "looked";
        else return std::nullopt;
        return m.lint(token(0), {replace(form)});
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "If the context is not automechanics, you may be mixing metaphors.",
    .description = "Detects the mixed metaphor of `digging under the hood/bonnet`.",
    .examples = {{"We are digging under the hood.", "We are looking under the hood."}},
    .allows = {"We are looking under the hood."},
};

// A determiner or quantity phrase must stand between verb and noun, so a bare "do mistakes" does
// not match. Some phrases begin with a word that is also in the list: for "that kind of mistake",
// taking "that" alone would leave "kind of" in the way of the noun and the sequence would fail.
const RuleRow kDoMistake{
    .name = "DoMistake",
    .pattern = seq(word_set({"do", "did", "does", "doing", "done"}), ws,
                   longest_of(word_set({"a", "an", "the", "that", "these", "this", "those", "another", "many",
                                        "several", "some", "my", "our", "your", "his", "her", "its", "their"}),
                              phrase("a lot of"), phrase("lots of"), phrase("that kind of"), phrase("these kinds of"),
                              phrase("this kind of"), phrase("those kinds of"), phrase("so many"), phrase("too many"),
                              phrase("tons of"), phrase("tonnes of")),
                   ws, word_set({"mistake", "mistakes"})),
    .reads_context = true,
    .make = [](const Match& m) -> std::optional<Lint> {
        // "Do the mistakes matter?": the mistakes are the subject of the verb that follows.
        if (m.followed_by_word(is_verb_not_progressive)) return std::nullopt;
        struct Form {
            std::string_view verb;
            std::string_view make;
        };
        // The forms of "make" cannot be derived from an ending, so each verb of the pattern has
        // its own row. "did" and "done" both become "made". A verb added to the pattern needs a
        // row here too, or its matches are dropped by the final return.
        static constexpr Form kForms[] = {
            {"do", "make"}, {"did", "made"}, {"done", "made"}, {"does", "makes"}, {"doing", "making"},
        };
        for (const Form& form : kForms) {
            if (m.is(0, form.verb)) return m.lint(token(0), {replace(form.make)});
        }
        return std::nullopt;
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "In English we `make` mistakes, not `do` them",
    .description = "Corrects `do a mistake` to `make a mistake`.",
    .examples = {{"He did a mistake again.", "He made a mistake again."}},
    .allows = {"Do the mistakes matter?"},
};

// "Is that every divergence": only a personal pronoun asks "have you ever".
const RuleRow kEverEvery{
    .name = "EverEvery",
    .pattern = but_not(seq(any_of(word_set({"are",   "aren't", "arent",  "did",    "didn't", "didnt",  "do",
                                            "does",  "doesn't", "doesnt", "dont",   "don't",  "had",    "hadn't",
                                            "hadnt", "has",    "hasn't", "hasnt",  "have",   "haven't", "havent",
                                            "is",    "isn't",  "isnt",   "was",    "wasn't", "wasnt",  "were",
                                            "weren't", "werent"}),
                                  modal_with_errors),
                           ws, kind_both(&TokenKind::is_subject_pronoun, &TokenKind::is_personal_pronoun), ws,
                           "every"),
                       seq(any_token, any_token, "it")),
    .make = [](const Match& m) {
        // Token 4 counts the spaces: in "Have you every" the tokens are "Have", space, "you",
        // space, "every". The pattern has already dropped matches with "it" as the third token,
        // which is why "Is it every day?" is left alone.
        std::u32string_view every = m.text(4);
        // Cutting the last letter turns "every" into "ever". The written word is passed along as
        // the case model, so that "EVERY" gives "EVER".
        return m.lint(token(4), {Suggestion::replace_with_match_case(std::u32string(every.substr(0, every.size() - 1)),
                                                                     every)});
    },
    .kind = LintKind::Typo,
    .priority = 127,
    .message = "Is this `every` a typo that should be `ever`?",
    .description = "Tries to correct typos of `every` instead of `ever`.",
    .examples = {{"Have you every been there?", "Have you ever been there?"}},
    .allows = {"Is it every day?"},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The list is a function-local static, built on the first call, so the returned span stays valid
// afterwards. A rule defined above joins this family only once it is listed here.
std::span<const Rule> collocations_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kDenyOffer),
        chunk("word_choice", word_choice::kDigUnderTheHood),
        chunk("word_choice", word_choice::kDoMistake),
        chunk("word_choice", word_choice::kEverEvery),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
