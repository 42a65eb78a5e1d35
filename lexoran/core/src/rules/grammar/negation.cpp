// Negation and relative-clause rules.
#include "rules/grammar/negation.h"

#include "linting/context_predicates.h"
#include "rules/families.h"
#include "text/case.h"
#include "text/char_string.h"

namespace lexoran_core::linting::negation {

using namespace kit;

namespace {

// Used both to recognise a suspect word and to build its replacements, so a new entry widens both.
// No entry is the beginning of another, so a word matches at most one. Suggestions come in this
// order.
constexpr std::string_view kPrefixes[] = {"anti", "de", "dis", "dys", "il", "im", "in", "non", "un"};

// A path ("/dev/null"), an identifier or an acronym ("DEST") is no misspelled word.
bool is_prose_word(const Match& m, std::u32string_view word) {
    // Words in capitals that are not taken for acronyms go on to the tests below.
    if (is_all_caps(word) && context_predicates::is_unknown_acronym(word)) return false;
    // Without context the matched token is all there is to judge, at index 0.
    if (!m.context) return !context_predicates::is_not_prose(m.tokens, 0, word);
    // The context's tokens stand on both sides of the match in the unit's list.
    const Tokens& before = m.context->before;
    // Rebuilds the whole unit from the start of `before`: its tokens, the one matched token and
    // those after it. This holds only while the match is a single token and the three parts lie
    // side by side in one array.
    const Tokens unit(before.data(), before.size() + 1 + m.context->after.size());
    return !context_predicates::is_not_prose(unit, before.size(), word);
}

// Swaps the prefix of an unknown word for each of the others and keeps what the dictionary knows.
// "unpossible" leaves the stem "possible", and "im" with that stem gives "impossible".
std::optional<Lint> wrong_negative_lint(const Match& m) {
    if (m.size() != 1 || !m.args.dictionary) return std::nullopt;
    std::u32string_view word = m.text(0);
    if (!is_prose_word(m, word)) return std::nullopt;
    std::vector<Suggestion> suggestions;
    for (std::string_view prefix : kPrefixes) {
        // A word no longer than the prefix has no stem left to try.
        if (word.size() <= prefix.size() || !starts_with_ignore_ascii_case_str(word, prefix)) continue;
        std::u32string_view stem = word.substr(prefix.size());
        // "img", "dev", "dep": a stem this short is an abbreviation, not a word with a prefix.
        constexpr std::size_t kShortestStem = 3;
        if (stem.size() < kShortestStem) continue;
        for (std::string_view other : kPrefixes) {
            if (other == prefix) continue;
            // The prefixes are plain ASCII, so each char can be widened to one UTF-32 character as
            // it stands.
            std::u32string candidate(other.begin(), other.end());
            candidate += stem;
            if (m.args.dictionary->contains_word(candidate)) {
                suggestions.push_back(Suggestion::replace_with_match_case(std::move(candidate), word));
            }
        }
    }
    if (suggestions.empty()) return std::nullopt;
    // Read before the list is moved into the lint, since its size cannot be relied on afterwards.
    const bool one = suggestions.size() == 1;
    auto lint = m.lint(whole, std::move(suggestions));
    if (lint) {
        lint->message = one ? "Could this be the negative word you intended?"
                            : "Could one of these be the negative word you intended?";
    }
    return lint;
}

// "I think that that is true": after a verb or an adjective the first "that" is a conjunction.
bool that_which_accepts(const Match& m) {
    return !m.preceded_by_word(
        [](const Token& t, std::u32string_view) { return t.kind.is_verb() || t.kind.is_adjective(); });
}

// Keeps the first "that" as written, so "That that" becomes "That which". "It was that that
// mattered" is turned away first, because a verb stands before the match.
std::optional<Lint> that_which_lint(const Match& m) {
    if (!that_which_accepts(m)) return std::nullopt;
    return m.lint(whole, {Suggestion::replace_with(std::u32string(m.text(0)) + U" which")});
}

}  // namespace

// A cheap first test for the pattern, made without a dictionary lookup; wrong_negative_lint does
// the costly part. "defo" is named because it starts with "de" but is a slang word, not a
// negative.
bool looks_negative_but_oov(const Token& token, std::u32string_view source) {
    if (!token.kind.is_oov()) return false;
    std::u32string_view text = token.get_ch(source);
    bool prefixed = false;
    for (std::string_view prefix : kPrefixes) prefixed = prefixed || starts_with_ignore_ascii_case_str(text, prefix);
    return prefixed && !eq_str(text, "defo");
}

// The row has no message because the wording depends on how many suggestions are found.
const RuleRow kWrongNegative{
    .name = "WrongNegative",
    .pattern = token_where(looks_negative_but_oov),
    .reads_context = true,
    .make = wrong_negative_lint,
    .kind = LintKind::WordChoice,
    .priority = 62,
    .description = "If an unknown word looks like it might be a negative word, suggests correct words that are in "
                   "the dictionary.",
    .examples = {{"It is unpossible.", "It is impossible."}},
    .allows = {"I am unable."},
};

// The first word must be exactly "that" or "That"; a form such as "THAT" is not matched.
const RuleRow kThatWhich{
    .name = "ThatWhich",
    .pattern = any_of(seq(exact("that"), ws, "that"), seq(exact("That"), ws, "that")),
    .reads_context = true,
    .make = that_which_lint,
    .kind = LintKind::Repetition,
    .priority = 126,
    .message = "“that that” sometimes means “that which”, which is clearer.",
    .description = "Repeating the word \"that\" is often redundant. The phrase `that which` is easier to read.",
    .examples = {{"That that mattered.", "That which mattered."}},
    .allows = {"It was that that mattered."},
};

}  // namespace lexoran_core::linting::negation

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// Only kWrongNegative asks for the dictionary. Without it wrong_negative_lint returns nothing, so
// the rule would be silent.
std::span<const Rule> negation_rules() {
    static const Rule rules[] = {
        chunk("grammar", negation::kThatWhich),
        chunk("grammar", negation::kWrongNegative, Takes::Dictionary),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
