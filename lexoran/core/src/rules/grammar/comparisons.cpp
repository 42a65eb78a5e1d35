// Comparison rules.
#include "rules/grammar/comparisons.h"

#include "common/utf8.h"
#include "lexicon/regular_adjectives.h"
#include "rules/families.h"
#include "text/char_string.h"

namespace lexoran_core::linting::comparisons {

using namespace kit;

namespace {

// Serves both directions of the mix-up: whichever of the two words stands in the match is swapped
// for the other. For "until than" the index is 2 and `then` is offered; for "rather then" it is
// `than`. Without an index there is no lint.
std::optional<Lint> then_than_lint(const Match& m) {
    auto index = find_the_only_token_index_matching(m.tokens, m.source, [](const Token& t, std::u32string_view source) {
        return eq_any_ignore_ascii_case_str(t.get_ch(source), {"then", "than"});
    });
    if (!index) return std::nullopt;
    const TokenRange span = token(static_cast<int>(*index));
    const std::string_view other = m.is(*index, "then") ? "than" : "then";
    // The case is taken from the word as written, not from the whole match.
    auto lint = m.lint(span, {Suggestion::replace_with_match_case_str(other, m.text(span))});
    // The row has no message of its own, as the text depends on which word was found.
    if (lint) lint->message = "Did you mean `" + std::string(other) + "`?";
    return lint;
}

// "It became clearer that he left": "that" opens a clause.
bool that_than_accepts(const Match& m) { return m.size() == 5 && !(m[4].kind.is_personal_pronoun() && m[4].kind.is_subject_pronoun()); }

// Empty when the word has no dictionary data or is not known as an adjective.
std::optional<Degree> degree_of(const TokenKind& kind) {
    const DictWordMetadata* m = kind.metadata();
    if (!m || !m->adjective) return std::nullopt;
    return m->adjective->degree;
}

// An empty degree equals neither value, so unknown words and non-adjectives fail here, as do
// positive forms.
bool is_graded_adjective(const TokenKind& kind) {
    auto degree = degree_of(kind);
    return degree == Degree::Comparative || degree == Degree::Superlative;
}

// Two outcomes. When adverb and adjective agree in degree ("more prettier"), the adverb is
// dropped. When they disagree ("more best"), the writer's intent is unclear, so both degrees of
// the adjective are offered.
std::optional<Lint> double_degree_lint(const Match& m) {
    const std::u32string first = to_lower(m.text(0)).into_owned();
    std::u32string_view adjective = m.text(m.size() - 1);
    const std::u32string_view matched = m.text(whole);
    const auto degree = degree_of(m[m.size() - 1].kind);
    // Made without suggestions first; the branches below fill in kind, suggestions and message.
    auto lint = m.lint(whole, std::vector<Suggestion>{});
    if (!lint) return std::nullopt;
    if ((degree == Degree::Comparative && first == U"more") || (degree == Degree::Superlative && first == U"most")) {
        lint->lint_kind = LintKind::Redundancy;
        // The lint covers adverb and adjective together, so the case is modelled on the whole
        // match, including the adverb that goes away.
        lint->suggestions = {Suggestion::replace_with_match_case(std::u32string(adjective), matched)};
        lint->message = degree == Degree::Comparative
                            ? "Using `more` and the comparative form of the adjective together is redundant."
                            : "Using `most` and the superlative form of the adjective together is redundant.";
        return lint;
    }
    // A conflict is reported only if the adjective's other degree can be formed.
    auto other = other_degree_of(adjective);
    if (!other) return std::nullopt;
    lint->lint_kind = LintKind::WordChoice;
    // The adjective as written comes first: "more best" gives "best" before its other degree.
    lint->suggestions = {Suggestion::replace_with_match_case(std::u32string(adjective), matched),
                         Suggestion::replace_with_match_case(std::move(*other), matched)};
    lint->message = "The degree of the adverb conflicts with the degree of the adjective.";
    return lint;
}

// Offers the inflected forms in place of "more" or "most" plus a positive adjective. Forms come
// from two sources: a few irregular ones listed here, and regular ones that the dictionary must
// confirm.
std::optional<Lint> more_adjective_lint(const Match& m) {
    // Three tokens are adverb, space and adjective. A longer match took the optional tail of the
    // pattern, a hyphen or "than" with a second adjective, as in "more big than small", and is
    // dropped here.
    if (m.size() != 3 || !m.args.dictionary) return std::nullopt;
    const bool more = m.is(0, "more");
    if (!more && !m.is(0, "most")) return std::nullopt;
    std::u32string_view adjective = m.text(2);
    // The row's allowed sentence "more human" rests on this exception.
    if (adjective.size() < 2 || adjective == U"human") return std::nullopt;
    std::vector<std::u32string> candidates;
    // Irregular forms go in without a dictionary lookup and stay ahead of the regular ones. "more
    // far" gives both "further" and "farther".
    if (adjective == U"bad") candidates = {more ? U"worse" : U"worst"};
    if (adjective == U"far") {
        candidates = more ? std::vector<std::u32string>{U"further", U"farther"}
                          : std::vector<std::u32string>{U"furthest", U"farthest"};
    }
    if (adjective == U"good") candidates = {more ? U"better" : U"best"};
    for (auto& candidate : get_degree_candidates(adjective, more ? U"er" : U"est")) {
        const DictWordMetadata* found = m.args.dictionary->get_word_metadata(candidate);
        // Generated spellings are only guesses; one is kept if the dictionary lists it as a
        // comparative or superlative adjective.
        if (found && found->adjective &&
            (found->adjective->degree == Degree::Comparative || found->adjective->degree == Degree::Superlative)) {
            candidates.push_back(std::move(candidate));
        }
    }
    // No known inflected form means that "more" or "most" is the right way to grade this
    // adjective.
    if (candidates.empty()) return std::nullopt;
    std::vector<Suggestion> suggestions;
    for (auto& candidate : candidates) suggestions.push_back(Suggestion::replace_with_match_case(candidate, m.text(whole)));
    return m.lint(whole, std::move(suggestions));
}

// Placed after "then" in both comparative branches of the pattern below, so a following "that"
// keeps those branches from matching.
const Pattern kNotThat = unless("that");

}  // namespace

// The comparative branches need a space and another word after "then", which is why "It is bigger
// then." passes. The `unless` set applies to the first word of the match. Each fixed phrase holds
// exactly one of "then" and "than", the one to be swapped.
const RuleRow kThenThan{
    .name = "ThenThan",
    .pattern = any_of(
        all_of(any_of(seq(kind_any_or_words({&TokenKind::is_comparative_adjective}, WordList({"more", "less"})), ws,
                          "then", ws, kNotThat),
                      seq(word_set({"more", "less"}), ws, kind_either(&TokenKind::is_adjective, &TokenKind::is_adverb),
                          ws, "then", ws, kNotThat)),
               unless(word_set({"back", "this", "so", "but"}))),
        phrase("easier said then done"), phrase("now and than"), phrase("other then"), phrase("rather then"),
        phrase("than again"), phrase("until than")),
    .make = then_than_lint,
    .kind = LintKind::Miscellaneous,
    .priority = 31,
    .description = "Corrects mixing up `then` and `than`.",
    .examples = {{"Wait until than.", "Wait until then."}},
    .allows = {"It is bigger then."},
};

// Matches five tokens, with "that" at index 2. The excepted words often precede a rightful "that"
// or are not comparatives in common use: "it is better that", "the number that".
const RuleRow kThatThan{
    .name = "ThatThan",
    .pattern = seq(kind_except(&TokenKind::is_comparative_adjective, WordList({"better", "later", "number"})), ws,
                   "that", ws, word_except(WordList({"way"}))),
    .accept = that_than_accepts,
    .span = token(2),
    .suggestions = {replace("than")},
    .kind = LintKind::Typo,
    .priority = 31,
    .message = "This looks like a comparison that should use `than` rather than `that`.",
    .description = "Corrects the typo `that` to `than` in comparisons.",
    .examples = {{"It is bigger that the old one.", "It is bigger than the old one."}},
    .allows = {"It is faster that way."},
};

// The kind given here stands for the redundant case; `double_degree_lint` changes it to WordChoice
// when the degrees conflict.
const RuleRow kAdjectiveDoubleDegree{
    .name = "AdjectiveDoubleDegree",
    .pattern = seq(word_set({"more", "most"}), ws, KindPredicate(is_graded_adjective)),
    .make = double_degree_lint,
    .kind = LintKind::Redundancy,
    .priority = 126,
    .description = "Finds adjectives that are used as double degrees (e.g. `more prettier`).",
    .examples = {{"more best", "best"}},
    .allows = {"the best one"},
};

// Takes positive adjectives only, while the row above takes graded ones. The optional tail is
// there to lengthen the match, so that `more_adjective_lint` can tell "more big" from "more
// big-hearted" and reject the latter.
const RuleRow kMoreAdjective{
    .name = "MoreAdjective",
    .pattern = seq(word_set({"more", "most"}), ws, positive_adjective,
                   opt(any_of(seq(ws, "than", ws, positive_adjective), hyphen))),
    .make = more_adjective_lint,
    .kind = LintKind::Style,
    .priority = 127,
    .message = "This is not an error, but an inflected form of this adjective also exists",
    .description = "Looks for comparative adjective constructions with `more` than could use inflected forms.",
    .examples = {{"more big", "bigger"}},
    .allows = {"more human"},
};

}  // namespace lexoran_core::linting::comparisons

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> comparisons_rules() {
    // Static, because the returned span points into this array. Only `kMoreAdjective` asks for the
    // dictionary, without which its lint function reports nothing.
    static const Rule rules[] = {
        chunk("grammar", comparisons::kAdjectiveDoubleDegree),
        chunk("grammar", comparisons::kMoreAdjective, Takes::Dictionary),
        chunk("grammar", comparisons::kThatThan),
        chunk("grammar", comparisons::kThenThan),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
