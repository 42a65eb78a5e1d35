// Word order and word form around fixed phrases.
#include "rules/word_choice/word_order.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::word_choice {

using namespace kit;

namespace {

// After "it looks like that": the start of a clause, so "that" is the conjunction. A
// preposition, adverb, adjective or punctuation mark shows the pronoun or determiner: "it looks
// like that to me", "it looks like that now", "it looks like that old car", and so does "one".
bool starts_clause(const Token& token, std::u32string_view source) {
    const TokenKind& kind = token.kind;
    // Tested first, so that no reading of "one" in the checks below can let it through.
    if (eq_str(token.get_ch(source), "one")) return false;
    // These two readings win over the refusals below: a subject pronoun, as in "that he left", is
    // accepted even if the word has another reading that would be refused.
    if (kind.is_subject_pronoun() || kind.is_verb_progressive_form()) return true;
    // A word without metadata gives nothing to judge by, so it is not reported.
    if (kind.is_word() && !kind.metadata()) return false;
    if (kind.is_preposition() || kind.is_adverb() || kind.is_adjective() || kind.is_punctuation()) return false;
    // A possible noun or finite verb suggests that "that" is a determiner or pronoun, as in "like
    // that car". A word with any of these readings is refused, which favours silence over a wrong
    // report.
    return !kind.is_noun() && !kind.is_auxiliary_verb() && !kind.is_verb_third_person_singular_present_form() &&
           !kind.is_verb_simple_past_form();
}

// One case of the less/least table: the two words, how they are joined, the replacements in the
// order offered, and the message that explains them.
struct Comparison {
    std::string_view first;
    int separator;  // 0 either, 1 hyphen, 2 whitespace
    std::string_view last;
    std::vector<std::string_view> suggestions;
    std::string_view message;
};

// The first fitting row is used. The rows cover each pairing of less or least with worse or worst;
// "least worst" has two, one for the hyphen and one for whitespace, as the message differs. A word
// added to the pattern of `kLessWorse` needs a row here, or its matches yield nothing.
const Comparison kComparisons[] = {
    {"less", 0, "worse", {"less bad"}, "The standard way to compare bad options is `less bad`."},
    {"less", 0, "worst", {"less bad", "least bad"},
     "These words conflict with each other. Choose `less bad` or `least bad`."},
    // "least worst" is no suggestion: the rule flags it in turn.
    {"least", 1, "worst", {"least bad"},
     "`Least worst` (without the hyphen) is a common idiom, but `least bad` is the standard way to compare bad "
     "options."},
    {"least", 2, "worst", {"least bad"},
     "Though `least worst` is a common idiom, `least bad` is the standard way to compare bad options."},
    {"least", 0, "worse", {"least bad", "less bad"},
     "These words conflict with each other. Choose `less bad` or `least bad` for more standard English, or `least "
     "worst` for more idiomatic English."},
};

// Knows lower-case letters only: a capital counts as a consonant, so callers pass text already in
// lower case. "y" is not a vowel here.
bool is_vowel(char32_t c) {
    switch (c) {
        case U'a': case U'e': case U'i': case U'o': case U'u': return true;
        default: return false;
    }
}

// One vowel, between consonants at the end ("stop", "run", "plan"), doubles its last consonant;
// w, x and y never double.
bool doubles_last_consonant(std::u32string_view lower) {
    const std::size_t n = lower.size();
    // The length is checked first because the test reads the last three letters. "stop" ends in t,
    // o, p and goes on; "meet" ends in e, e, t and is refused, giving "meeting".
    if (n < 3 || is_vowel(lower[n - 1]) || !is_vowel(lower[n - 2]) || is_vowel(lower[n - 3])) return false;
    if (lower[n - 1] == U'w' || lower[n - 1] == U'x' || lower[n - 1] == U'y') return false;
    std::size_t vowels = 0;
    // Counts runs of vowels, not single ones: a vowel adds one only at the start of the word or
    // after a consonant. "stop" has one run and doubles, while "visit" has two and becomes
    // "visiting".
    for (std::size_t i = 0; i < n; ++i) vowels += is_vowel(lower[i]) && (i == 0 || !is_vowel(lower[i - 1]));
    return vowels == 1;
}

}  // namespace

// Tests are made on a lower-case copy and edits on the verb as written, so its own letters keep
// their case while the ending is added in lower case. The order of the tests matters, since the
// special endings must be handled before the general rule that drops a final "e".
std::u32string gerund(std::u32string_view verb) {
    const std::u32string lower = to_lower(verb).into_owned();
    std::u32string out(verb);
    // Must come before the final "e" is dropped, which would give "bing".
    if (lower == U"be") return out + U"ing";
    // "lie" loses two letters and gains "ying", giving "lying". The general rule below would give
    // "liing".
    if (lower.ends_with(U"ie")) return out.substr(0, out.size() - 2) + U"ying";
    // "see", "dye" and "hoe" keep their "e": "seeing", "dyeing", "hoeing". "singe" keeps it too,
    // as "singeing" would otherwise turn into "singing".
    const bool keeps_e = lower.ends_with(U"ee") || lower.ends_with(U"ye") || lower.ends_with(U"oe") ||
                         lower == U"singe" || lower == U"tinge";
    if (lower.ends_with(U"e") && !keeps_e) return out.substr(0, out.size() - 1) + U"ing";
    // Repeats the letter as written: "stop" becomes "stopp" and then "stopping".
    if (doubles_last_consonant(lower)) out += out.back();
    return out + U"ing";
}

// Whitespace takes up token positions, so the four words are at 0, 2, 4 and 6. Removing token 6,
// "that", together with the space at 7 leaves a single space: "like that he" becomes "like he".
const RuleRow kItLooksLikeThat{
    .name = "ItLooksLikeThat",
    .pattern = seq(words("it looks like that"), ws, token_where(starts_clause)),
    .span = tokens(6, 7),
    .suggestions = {remove()},
    .kind = LintKind::Redundancy,
    .priority = 31,
    .message = "`that` is redundant and ungrammatical here",
    .description = "Corrects `it looks like that` to just `it looks like`.",
    .examples = {{"It looks like that he left.", "It looks like he left."}},
    .allows = {"It looks like that car is red.", "It looks like that to me.", "It looks like that old car."},
};

const RuleRow kLessWorse{
    .name = "LessWorse",
    .pattern = seq(word_set({"less", "least"}), ws_or_hyphen, word_set({"worse", "worst"})),
    .make = [](const Match& m) -> std::optional<Lint> {
        // Tokens 0, 1 and 2 are read below: first word, joiner, second word.
        if (m.size() != 3) return std::nullopt;
        const bool hyphen = m[1].kind.is_punctuation_kind(Punctuation::Hyphen);
        for (const Comparison& row : kComparisons) {
            if (!m.is(0, row.first) || !m.is(2, row.last)) continue;
            // Applies the row's joiner. For "least-worst" the hyphen row passes and the whitespace
            // row is skipped; for "least worst" it is the reverse. A row with 0 takes either.
            if ((row.separator == 1 && !hyphen) || (row.separator == 2 && hyphen)) continue;
            std::vector<Fix> fixes;
            for (std::string_view s : row.suggestions) fixes.push_back(replace(s));
            auto lint = m.lint(whole, std::span<const Fix>(fixes));
            // The general message of the rule gives way to the one written for this pair of words.
            if (lint) lint->message = std::string(row.message);
            return lint;
        }
        return std::nullopt;
    },
    .kind = LintKind::WordChoice,
    .priority = 126,
    .message = "The standard way to compare bad options is `less bad`.",
    .description = "Suggests alternatives to `less/least worse/worst` for more standard, clearer comparisons.",
    .examples = {{"It is less worse now.", "It is less bad now."}},
    .allows = {"It is less bad now."},
};

const RuleRow kLookDownOnesNose{
    .name = "LookDownOnesNose",
    .pattern = seq(word_set({"look", "looked", "looking", "looks"}), ws, possessive_determiner, ws,
                   word_set({"nose", "noses"}), ws, "down"),
    .make = [](const Match& m) {
        // The words are at 0, 2 and 4 and "down" at 6. "looked her nose down" is rebuilt as
        // "looked", " down ", "her", a space and "nose". The gaps become single spaces, whatever
        // whitespace was there.
        std::u32string fixed(m.text(0));
        fixed += U" down ";
        fixed += m.text(2);
        fixed += U' ';
        fixed += m.text(4);
        return m.lint(whole, {Suggestion::replace_with_match_case(std::move(fixed), m.text(whole))});
    },
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct idiom is `look down one's nose`.",
    .description = "Corrects `look one's nose down` to `look down one's nose`",
    .examples = {{"She looked her nose down at us.", "She looked down her nose at us."}},
    .allows = {"She looked down her nose at us."},
};

const RuleRow kLookingForwardTo{
    .name = "LookingForwardTo",
    .pattern = seq(phrase("looking forward to"), ws, verb),
    .make = [](const Match& m) -> std::optional<Lint> {
        std::u32string_view verb = m.text(last_token);
        // "SEEING" is as much a gerund as "seeing".
        if (verb.size() >= 3 && ends_with_ignore_ascii_case_str(verb, "ing")) return std::nullopt;
        // Only the verb is marked, so the phrase before it stays untouched: "meet" becomes
        // "meeting".
        auto lint = m.lint(last_token, {Suggestion::replace_with_match_case(gerund(verb), verb)});
        if (lint) {
            // Puts the actual verb where the row's own message has its `{}`.
            lint->message = "The verb `" + common::utf8::encode(verb) +
                            "` must be in the gerund form (verb + -ing) after 'looking forward to'.";
        }
        return lint;
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "The verb `{}` must be in the gerund form (verb + -ing) after 'looking forward to'.",
    .description = "This rule identifies instances where the phrase `looking forward to` is followed by a base form "
                   "verb instead of the required gerund (verb + `-ing` form).",
    .examples = {{"I am looking forward to meet you.", "I am looking forward to meeting you."}},
    .allows = {"I am looking forward to meeting you."},
};

// The exception is five tokens long: the four `any_token` entries stand for "not", a space,
// "longer" and a space, so that "than" is tested directly after. The optional word widens the
// match, but only "not" is replaced.
const RuleRow kNoLonger{
    .name = "NoLonger",
    // "not longer than a metre" compares.
    .pattern = but_not(seq(words("not longer"),
                           opt(ws, kind_any({&TokenKind::is_verb_lemma,
                                             &TokenKind::is_verb_third_person_singular_present_form,
                                             &TokenKind::is_verb_past_participle_form,
                                             &TokenKind::is_verb_progressive_form, &TokenKind::is_adjective}))),
                       seq(any_token, any_token, any_token, any_token, "than")),
    .span = token(0),
    .suggestions = {replace("no")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "The correct expression is `no longer`.",
    .description = "Corrects `not longer` when it should be `no longer`.",
    .examples = {{"It is not longer valid.", "It is no longer valid."}},
    .allows = {"The cable is not longer than a metre."},
};

const RuleRow kNoLongerPronoun{
    .name = "NoLongerPronoun",
    .pattern = seq("no", ws, "longer", ws, subject_pronoun, opt(ws, word_set({"am", "are", "is"}))),
    .reads_context = true,
    // "it is no longer we who decide": the pronoun begins a clause of its own.
    .accept = [](const Match& m) {
        return !m.followed_by_word([](const Token& t, std::u32string_view s) {
            return eq_any_ignore_ascii_case_str(t.get_ch(s), {"that", "which", "who", "whom", "whose"});
        });
    },
    .make = [](const Match& m) {
        // Tokens 0 to 2 are "no longer", 3 is the space and 4 the pronoun. Counting to the end
        // takes in "am", "are" or "is" when it was matched, so this is "he is" or just "he".
        std::u32string pronoun_first(m.text(tokens(4, -1)));
        std::u32string no_longer(m.text(tokens(0, 2)));
        // At a sentence start the capital moves to the pronoun.
        if (no_longer.size() > 1 && no_longer[0] == U'N' && no_longer[1] == U'o') {
            // "No longer he is" turns into "no longer" and "He is" before the parts are joined.
            // The test for a small "o" leaves "NO LONGER" in capitals.
            no_longer[0] = U'n';
            pronoun_first.replace(0, 1, common::unicode::to_upper(std::u32string_view(pronoun_first).substr(0, 1)));
        }
        std::u32string fixed = pronoun_first;
        // Reuses the space that stood before the pronoun, giving "He is", " ", "no longer". The
        // case is already settled above, so the suggestion below is made without case matching.
        fixed += m.text(3);
        fixed += no_longer;
        return m.lint(whole, {Suggestion::replace_with(std::move(fixed))});
    },
    .kind = LintKind::WordOrder,
    .priority = 127,
    .message = "Consider moving the pronoun to before `no longer`.",
    .description = "Detects incorrect word order where `no longer` incorrectly precedes a subject pronoun.",
    .examples = {{"No longer he is here.", "He is no longer here."}},
    .allows = {"It is no longer we who decide."},
};

}  // namespace lexoran_core::linting::word_choice

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> word_order_rules() {
    // None of these rows reads `m.args`, so they are entered without a `Takes` value. The array is
    // static because the caller receives only a view of it.
    static const Rule rules[] = {
        chunk("word_choice", word_choice::kItLooksLikeThat),
        chunk("word_choice", word_choice::kLessWorse),
        chunk("word_choice", word_choice::kLookDownOnesNose),
        chunk("word_choice", word_choice::kLookingForwardTo),
        chunk("word_choice", word_choice::kNoLonger),
        chunk("word_choice", word_choice::kNoLongerPronoun),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
