// Spacing and hyphenation of compound idioms.
#include "rules/word_choice/compound_idioms.h"

#include <string>

#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// ---- Everyday.

// After "everyday": a known word that is neither a noun nor an -ing form, so "everyday" is
// not an adjective before it. Nor an adjective: "everyday household items" stacks two.
bool not_noun_or_progressive(const TokenKind& kind) {
    // Without metadata nothing is known about the part of speech, so "everyday" before an unknown
    // word is not flagged on this ground.
    if (kind.is_word() && !kind.metadata()) return false;
    return !kind.is_noun() && !kind.is_verb_progressive_form() && !kind.is_adjective();
}

bool is_determiner_not_pronoun(const Token& token, std::u32string_view) {
    return token.kind.metadata() && token.kind.is_determiner() && !token.kind.is_pronoun();
}

// Marks that can end the clause right after the adverb. Others, such as an exclamation mark, do
// not count, so "everyday!" is not matched through this test.
bool is_stop_question_or_comma(const TokenKind& kind) {
    return kind.is_punctuation_kind(Punctuation::Period) || kind.is_punctuation_kind(Punctuation::QuestionMark) ||
           kind.is_comma();
}

// Used twice in kEveryday. Globals in one file are initialised in order of definition, so this and
// the other shared patterns must stay above the rules built from them.
const Pattern kEveryDay = shared(words("every day"));
const Pattern kStopQuestionOrComma = KindPredicate(is_stop_question_or_comma);

// The rule's own message still holds "{}" placeholders, and this function puts a filled-in text in
// its place. For "adverb" and "every day" it reads "You probably mean the adverb `every day`
// here."
std::optional<Lint> everyday_lint(const Match& m, TokenRange span, std::string_view part_of_speech,
                                  std::string_view replacement) {
    auto lint = m.lint(span, {replace(replacement)});
    if (lint) {
        lint->message = "You probably mean the " + std::string(part_of_speech) + " `" + std::string(replacement) +
                        "` here.";
    }
    return lint;
}

// Works out from the token count which alternative of kEveryday matched, spaces and punctuation
// counted as tokens. A change to the shape of an alternative therefore needs a matching change
// here.
std::optional<Lint> everyday_by_length(const Match& m) {
    const std::size_t n = m.size();
    auto ws_at = [&](std::size_t i) { return i < n && m[i].kind.is_whitespace(); };
    if (n == 2) return everyday_lint(m, token(0), "adverb", "every day");
    if (n == 3) {
        if (m.is(0, "everyday") && ws_at(1)) return everyday_lint(m, token(0), "adverb", "every day");
        // "the every day chores": after a determiner, the adjective.
        if (m.is(0, "every") && m.preceded_by_word(is_determiner_not_pronoun)) {
            return everyday_lint(m, tokens(0, 2), "adjective", "everyday");
        }
        return std::nullopt;
    }
    // "Everyday use the stairs" matches as "Everyday", space, "use", space, "the". The middle word
    // can be noun or verb, and the determiner after it suggests a verb with its object, so the
    // adverb is meant.
    if (n == 5 && m.is(0, "everyday") && ws_at(1) && ws_at(3)) {
        return everyday_lint(m, token(0), "adverb", "every day");
    }
    // "every day chores." is six tokens: "every", space, "day", space, "chores" and the full stop.
    // The range 0 to 2 includes both ends, so just "every day" becomes "everyday".
    if (n == 6 && m.is(0, "every") && m.is(2, "day") && ws_at(1) && ws_at(3)) {
        return everyday_lint(m, tokens(0, 2), "adjective", "everyday");
    }
    return std::nullopt;
}

// ---- ChickenAndEgg.

bool is_ampersand_or_slash(const TokenKind& kind) {
    return kind.is_punctuation_kind(Punctuation::Ampersand) || kind.is_punctuation_kind(Punctuation::Slash);
}

// A noun whose number is not recorded counts as singular. It fails only when marked plural and not
// also marked singular, or when the word has no noun data.
bool is_singular_noun_word(const TokenKind& kind) {
    const DictWordMetadata* m = kind.metadata();
    return m && m->noun && (m->noun->is_singular == true || m->noun->is_plural != true);
}

const Pattern kConjunctions = shared(word_set({"and", "an", "or", "vs.", "versus"}));
const Pattern kAmpersandOrSlash = KindPredicate(is_ampersand_or_slash);

std::optional<Lint> chicken_and_egg(const Match& m) {
    const std::size_t n = m.size();
    // There is no bounds check. Even with nothing between "chicken" and "egg" a match has four
    // tokens, so index 1 exists; index 3 is read only after the count is known to be 7.
    auto hyphen_at = [&](std::size_t i) { return m[i].kind.is_punctuation_kind(Punctuation::Hyphen); };
    // The correct forms: chicken-and-egg, chicken & egg, chicken-&-egg.
    if (n == 7 && is_singular_noun_word(m[0].kind) && is_singular_noun_word(m[4].kind) &&
        ((m[1].kind.is_whitespace() && m[3].kind.is_whitespace()) || (hyphen_at(1) && hyphen_at(3))) &&
        m.is(0, "chicken") && (m.is(2, "and") || m.is(2, "&")) && m.is(4, "egg")) {
        return std::nullopt;
    }
    // The token after "chicken" decides the separator on both sides, so "chicken-or egg" becomes
    // "chicken-and-egg". Anything but a hyphen, a slash included, gives spaces.
    const std::u32string_view separator = hyphen_at(1) ? U"-" : U" ";
    std::u32string_view conjunction;
    // Five tokens mean a single joiner: "chicken-egg problem" becomes "chicken-and-egg problem",
    // and "chicken/egg problem" becomes "chicken & egg problem".
    if (n == 5) {
        conjunction = separator == U"-" ? U"and" : U"&";
    } else if (n == 7 || n == 9) {
        // With seven or nine tokens the conjunction is token 2. A word such as "or" becomes "and",
        // while a slash or ampersand becomes "&".
        conjunction = m[2].kind.is_word() ? U"and" : U"&";
    } else {
        return std::nullopt;
    }
    std::u32string fixed = U"chicken";
    fixed += separator;
    fixed += conjunction;
    fixed += separator;
    fixed += U"egg";
    // The last two tokens are the space and the noun such as "problem", so n - 3 is the index of
    // "egg". In "chicken or the egg problem" n is 9 and the range 0 to 6 takes in "the", which the
    // replacement drops.
    const TokenRange span = tokens(0, static_cast<int>(n) - 3);
    return m.lint(span, {Suggestion::replace_with_match_case(std::move(fixed), m.text(span))});
}

}  // namespace

// The closing noun is required, so "chicken or egg" alone is not flagged. The but_not part removes
// the plain spaced "chicken and egg" before make runs; the hyphenated and ampersand forms are let
// through there instead.
const RuleRow kChickenAndEgg{
    .name = "ChickenAndEgg",
    .pattern = but_not(
        seq(word_set({"chicken", "chickens"}),
            opt(longest_of(any_of(seq(ws_or_hyphen, any_of(kConjunctions, kAmpersandOrSlash), ws_or_hyphen),
                                  kAmpersandOrSlash, ws_or_hyphen),
                           seq(ws_or_hyphen, any_of(kConjunctions, kAmpersandOrSlash), ws_or_hyphen, determiner,
                               ws_or_hyphen))),
            word_set({"egg", "eggs"}), ws,
            word_set({"argument", "arguments", "conundrum", "conundrums", "dilemma", "dilemmas", "problem", "problems",
                      "question", "questions", "scenario", "scenarios", "situation", "situations", "syndrome",
                      "syndromes"})),
        seq("chicken", any_of(seq(ws, "and", hyphen, "egg"), seq(ws, "and", ws, "egg")))),
    .make = chicken_and_egg,
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "If you're referring to “which came first”, use the standard idiom.",
    .description = "Corrects wrong variants of the `chicken-and-egg` idiom.",
    .examples = {{"It is a chicken or egg problem.", "It is a chicken and egg problem."}},
    .allows = {"It is a chicken-and-egg problem."},
};

// In each all_of pair the first sequence gives the shape and the second tests single tokens of it,
// with any_token filling the places it does not test.
const RuleRow kEveryday{
    .name = "Everyday",
    .pattern = longest_of(
        all_of(seq("everyday", ws, any_word), seq(any_token, any_token, KindPredicate(not_noun_or_progressive))),
        kEveryDay,
        all_of(seq("everyday", ws, any_word, ws, any_word),
               seq(any_token, any_token, kind_both(&TokenKind::is_noun, &TokenKind::is_verb), any_token, determiner)),
        all_of(seq("everyday", punctuation), seq(any_token, kStopQuestionOrComma)),
        all_of(seq(kEveryDay, ws, plural_noun, punctuation),
               seq(any_token, any_token, any_token, any_token, any_token, kStopQuestionOrComma))),
    .reads_context = true,
    .make = everyday_by_length,
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "You probably mean the {} `{}` here.",
    .description = "This rule tries to sort out confusing the adjective `everyday` and the adverb `every day`.",
    .examples = {{"I go there everyday.", "I go there every day."}},
    .allows = {"I run every day.", "It is an everyday task."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// Built once, on the first call, and kept for the life of the process, which keeps the returned
// span valid.
std::span<const Rule> compound_idioms_rules() {
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kChickenAndEgg),
        chunk("word_choice", word_choice::kEveryday),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
