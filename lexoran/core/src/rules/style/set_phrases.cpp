// Set phrases written in a wrong form: the rows and their hooks.
#include "rules/style/set_phrases.h"

#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::set_phrases {

using namespace kit;

namespace {

// Covers ASCII capitals alone, so an accented capital counts as lower case. That is enough here,
// because the words it is asked about are English prepositions.
bool is_upper(char32_t c) { return c >= U'A' && c <= U'Z'; }

// Hook of kAllIntentsAndPurposes. It offers both correct forms and puts the one nearer to the
// writer's preposition first: "To all intense purposes" gets "To all intents and purposes", then
// the "For" form. A preposition that is neither, as in "in all intensive purposes", gets "for"
// first.
std::optional<Lint> intents_lint(const Match& m) {
    std::u32string_view preposition = m.text(0);
    const bool capital = !preposition.empty() && is_upper(preposition[0]);
    // One capital only shows a sentence start, so the second letter decides: "For" gives a
    // capitalised fix, "FOR" one wholly in capitals. The size test keeps the index inside a
    // one-letter word.
    const bool all_caps = capital && preposition.size() >= 2 && is_upper(preposition[1]);
    const bool to_first = preposition.size() >= 2 && starts_with_ignore_ascii_case_str(preposition, "to");
    std::string_view for_form = all_caps  ? "FOR ALL INTENTS AND PURPOSES"
                                : capital ? "For all intents and purposes"
                                          : "for all intents and purposes";
    std::string_view to_form = all_caps  ? "TO ALL INTENTS AND PURPOSES"
                               : capital ? "To all intents and purposes"
                                         : "to all intents and purposes";
    auto lint = m.lint(whole, {replace_exactly(to_first ? to_form : for_form),
                               replace_exactly(to_first ? for_form : to_form)});
    // The row has no message, so it is set here and names only the form offered first. `m.lint`
    // may return nothing, hence the test.
    if (lint) {
        lint->message = std::string("The correct form is '") + (to_first ? "to" : "for") + " all intents and purposes'.";
    }
    return lint;
}

// Hook of kAmountsFor. The pattern accepts two verb forms, and the end of the matched text tells
// which one it was, so that the fixes agree with the subject: "It amounts for" gets "amounts to"
// and "accounts for", "They amount for" gets "amount to" and "account for". Tokens 2 to 4 are the
// verb, the gap and "for"; the subject or modal before them stays as written.
std::optional<Lint> amounts_lint(const Match& m) {
    std::string lower = common::utf8::encode(m.text(whole));
    // Works on UTF-8 bytes. Those of a non-ASCII character lie outside A to Z, so they pass
    // through unchanged.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower.ends_with("amounts for")) {
        return m.lint(tokens(2, 4), {replace("amounts to"), replace("accounts for")});
    }
    // The comparison expects a single space between the two words. Text with another gap, such as
    // a line break, ends in neither form and gets no lint.
    if (!lower.ends_with("amount for")) return std::nullopt;
    auto lint = m.lint(tokens(2, 4), {replace("amount to"), replace("account for")});
    // Replaces the row's message, which quotes the forms with "s".
    if (lint) lint->message = "`amount for` is not idiomatic English. You probably meant `amount to` or `account for`.";
    return lint;
}

// "and the likes of him": "the likes of" is a phrase of its own.
bool not_likes_of(const Match& m) {
    // Only "likes" can begin "the likes of", so the other endings are accepted without a look at
    // the next word. That look goes beyond the match, which is why the row sets `reads_context`.
    if (!eq_str(m.text(m.size() - 1), "likes")) return true;
    return !m.followed_by_word([](const Token& t, std::u32string_view s) { return eq_str(t.get_ch(s), "of"); });
}

// Rebuilds the phrase from its first letter: "a" stands for "and" and also for the slip "an",
// anything else for "or". So "an the like" becomes "and the like", and "or the likes" becomes "or
// the like". The first gap is kept as written, and the case follows the match.
std::optional<Lint> and_the_like_lint(const Match& m) {
    std::u32string_view first = m.text(0);
    std::u32string fixed = !first.empty() && (first[0] == U'a' || first[0] == U'A') ? U"and" : U"or";
    fixed += m.text(1);
    fixed += U"the like";
    return m.lint(whole, {Suggestion::replace_with_match_case(std::move(fixed), m.text(whole))});
}

// "a behind-the-scene look" after a hyphen is part of a longer compound.
bool no_hyphen_before(const Match& m) {
    // With no context, or nothing before the match, there is no compound to protect and the match
    // is accepted.
    return !m.context || m.context->before.empty() ||
           !m.context->before.back().kind.is_punctuation_kind(Punctuation::Hyphen);
}

// "We went so far to see the ruins": travelling far for a purpose is no idiom.
bool ends_in_base_verb(const Match& m) {
    // The pattern yields 9 tokens for "went so far to say" and 11 with an adverb, as in "went so
    // far to even say". The last token is the word to judge, and it must be a base verb, so "went
    // so far to the north" is dropped here.
    if ((m.size() != 9 && m.size() != 11) || !m[m.size() - 1].kind.is_verb_lemma()) return false;
    return !eq_any_ignore_ascii_case_str(m.text(m.size() - 1),
                                         {"see", "find", "get", "reach", "visit", "meet", "buy", "fetch", "bring",
                                          "collect", "pick", "hear", "watch", "attend", "join", "help", "escape",
                                          "hide", "live", "work", "study", "shop", "eat", "stay", "play"});
}

// Tokens 0 to 4 are "went so far" and token 6 is "to"; the gap between them, token 5, is replaced
// by " as ". The adverb and verb after "to" stay outside the span and are not rewritten.
std::optional<Lint> so_far_as_lint(const Match& m) {
    std::u32string fixed(m.text(tokens(0, 4)));
    fixed += U" as ";
    fixed += m.text(6);
    return m.lint(tokens(0, 6), {Suggestion::replace_with_match_case(std::move(fixed), m.text(tokens(0, 6)))});
}

}  // namespace

// The first pattern is loose enough to fit the correct phrase as well, so `but_not` takes that out
// again, but only after "for" or "to" and only with plural "purposes". "For all intents and
// purpose" is therefore still reported.
const RuleRow kAllIntentsAndPurposes{
    .name = "AllIntentsAndPurposes",
    .pattern = but_not(seq(preposition, ws, "all", ws,
                           any_of(seq(word_set({"intents", "extents", "intense"}), ws, "and"),
                                  word_set({"intended", "intense", "intensive", "intrinsic"})),
                           ws, word_set({"purposes", "purpose"})),
                       seq(word_set({"for", "to"}), ws, words("all intents and purposes"))),
    .make = intents_lint,
    .kind = LintKind::Nonstandard,
    .priority = 50,
    .description = "Finds and corrects common wrong forms of the phrase 'for all intents and purposes' / 'to all "
                   "intents and purposes'.",
    .examples = {{"For all intensive purposes, it works.", "For all intents and purposes, it works."}},
    .allows = {"For all intents and purposes, it works.", "To all intents and purposes it was over."},
};

// The word in front shows that "amounts" is a verb. In "the amounts for each item" it is a noun,
// and "the" is in neither list, so nothing matches.
const RuleRow kAmountsFor{
    .name = "AmountsFor",
    .pattern = any_of(seq(word_set({"that", "which", "it", "this"}), ws, phrase("amounts for")),
                      seq(word_set({"they", "can", "could", "may", "might", "must", "should", "will", "would"}), ws,
                          phrase("amount for"))),
    .make = amounts_lint,
    .kind = LintKind::WordChoice,
    .priority = 63,
    .message = "`amounts for` is not idiomatic English. You probably meant `amounts to` or `accounts for`.",
    .description = "Corrects `amounts for` to either `amounts to` or `accounts for`",
    .examples = {{"That amounts for a lot.", "That amounts to a lot."}},
    .allows = {"That amounts to a lot.", "It accounts for most of the cost."},
};

// The `unless` part removes the correct "and the like" as well as "and like" and "or likes", where
// the word may be an ordinary verb. Still matched are forms such as "and the likes", "or alike"
// and "an the like".
const RuleRow kAndTheLike{
    .name = "AndTheLike",
    .pattern = all_of(seq(word_set({"and", "or", "an"}), ws, opt("the", ws),
                          word_set({"alike", "alikes", "like", "likes"})),
                      unless(word_set({"and", "or"}), ws, any_of(phrase("the like"), word_set({"like", "likes"})))),
    .reads_context = true,
    .accept = not_likes_of,
    .make = and_the_like_lint,
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "If you intended the idiom meaning `similar things`, the correct form is with `the like`.",
    .description = "Corrects mistakes in `and the like` and `or the like`.",
    .examples = {{"We sell cats, dogs and the likes.", "We sell cats, dogs and the like."}},
    .allows = {"We sell cats, dogs and the like.", "They treat him and the likes of him well."},
};

// The verb of having is required but left out of the span, so "Another thing coming up is the
// fair" does not match. Tokens 2 to 6 are the three words to replace.
const RuleRow kAnotherThinkComing{
    .name = "AnotherThinkComing",
    .pattern = seq(word_set({"had", "has", "have", "got"}), phrase(" another thing coming")),
    .span = tokens(2, 6),
    .suggestions = {replace("another think coming")},
    .kind = LintKind::WordChoice,
    .priority = 63,
    .message = "Corrects `another thing coming` to `another think coming`",
    .description = "Though `another thing coming` is now more common, `another think coming` is the original phrase.",
    .allows = {"He has another think coming."},
};

// The correct use is matched on purpose so that it can be refused. "back in the days" has 7
// tokens, counting gaps, and a following "before", "of" or "when" makes 9; without `longest_of`
// the short match could be reported inside the correct phrase.
const RuleRow kBackInTheDay{
    .name = "BackInTheDay",
    .pattern = longest_of(seq(phrase("back in the days"), ws, word_set({"before", "of", "when"})),
                          phrase("back in the days")),
    // The longer match is "back in the days of sail" and the like, which are right.
    .accept = [](const Match& m) { return m.size() < 9; },
    .suggestions = {replace("back in the day")},
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Use the more idiomatic version of this phrase.",
    .description = "This linter flags instances of the nonstandard phrase `back in the days`. The correct, more "
                   "accepted form is `back in the day`",
    .examples = {{"We played outside back in the days.", "We played outside back in the day."}},
    .allows = {"Back in the days of sail, trips took months."},
};

// Only the last token is replaced, so the writer's spaces or hyphens survive: "behind-the-scene"
// becomes "behind-the-scenes".
const RuleRow kBehindTheScenes{
    .name = "BehindTheScenes",
    .pattern = seq("behind", ws_or_hyphen, "the", ws_or_hyphen, "scene"),
    .reads_context = true,
    .accept = no_hyphen_before,
    .span = last_token,
    .suggestions = {replace("scenes")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "This idiom uses the plural `scenes`.",
    .description = "Corrects `behind the scene` to `behind the scenes`.",
    .examples = {{"She works behind the scene.", "She works behind the scenes."}},
    .allows = {"She works behind the scenes."},
};

const RuleRow kDespiteOf{
    .name = "DespiteOf",
    .pattern = seq("despite", ws, exact("of")),
    .suggestions = {replace("despite"), replace("in spite of")},
    .kind = LintKind::WordChoice,
    .priority = 126,
    .message = "The phrase “despite of” is incorrect. Please use either “despite” or “in spite of” instead.",
    .description = "Corrects the misuse of `despite of` and suggests the proper alternatives `despite` or `in spite "
                   "of`.",
    .examples = {{"Despite of the rain, we went.", "Despite the rain, we went."}},
    .allows = {"Despite the rain, we went.", "In spite of the rain, we went."},
};

// The pattern takes any word after "to" and leaves the choice to `ends_in_base_verb`, whose token
// counts depend on this exact sequence. Change the two together.
const RuleRow kGoSoFarAsTo{
    .name = "GoSoFarAsTo",
    .pattern = seq(word_set({"go", "goes", "going", "gone", "went"}), phrase(" so far to "), opt(adverb, ws), any_word),
    .accept = ends_in_base_verb,
    .make = so_far_as_lint,
    .kind = LintKind::Nonstandard,
    .priority = 127,
    .message = "If this is intended to express going beyond what's expected, the standard idiom is `go so far as to`",
    .description = "Flags 'go so far to' when it should be 'go so far as to' to express going beyond expectations",
    .examples = {{"He went so far to say it was fake.", "He went so far as to say it was fake."}},
    .allows = {"He went so far as to say it was fake."},
};

}  // namespace lexoran_core::linting::set_phrases

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The array is a function-local static, built on the first call, so the returned span stays valid
// afterwards. A row defined above reaches the caller only through its entry here.
std::span<const Rule> set_phrases_rules() {
    static const Rule rules[] = {
        chunk("miscellaneous", set_phrases::kAllIntentsAndPurposes),
        chunk("miscellaneous", set_phrases::kAmountsFor),
        chunk("miscellaneous", set_phrases::kAndTheLike),
        chunk("miscellaneous", set_phrases::kAnotherThinkComing),
        chunk("miscellaneous", set_phrases::kBackInTheDay),
        chunk("miscellaneous", set_phrases::kBehindTheScenes),
        chunk("miscellaneous", set_phrases::kDespiteOf),
        chunk("miscellaneous", set_phrases::kGoSoFarAsTo),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
