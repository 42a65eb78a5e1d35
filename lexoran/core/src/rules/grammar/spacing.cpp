// Spacing and quotation rules.
#include "rules/grammar/spacing.h"

#include <string>

#include "common/utf8.h"
#include "rules/families.h"
#include "text/document.h"
#include "text/token_string_ext.h"

namespace lexoran_core::linting {

using namespace kit;

namespace {

// Finds misplaced spaces and quotation marks, and puts the checks into one rule list. The linter
// classes walk the document and return a new list of lints on each call; the remaining check is a
// table row whose make function judges one match of two unknown words. Space checks rest on a
// width that is 0 for a token that is no space, so one comparison tests both kind and size. A
// space that opens a sentence and one further in are reported by different linters, so both are
// needed to cover a text.
std::size_t space_width(const Token& t) {
    const auto* space = t.kind.get_if<TokenKind::Space>();
    return space ? space->width : 0;
}

// The span is the whole space token, so a run of any width shrinks to one space in a single edit.
Lint single_space_lint(const Token& t, std::string message) {
    return Lint{t.span, LintKind::Formatting, {Suggestion::replace_with(U" ")}, std::move(message), 15};
}

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kSpacesExamples[] = {{"Hello  world.", "Hello world."}, {"Hello world .", "Hello world."}};
constexpr std::string_view kSpacesAllows[] = {"Hello world."};

OwnSentences Spaces::own_sentences() const { return {kSpacesExamples, kSpacesAllows}; }

std::vector<Lint> Spaces::lint(const Document& document) {
    std::vector<Lint> out;
    for (Tokens sentence : document.iter_sentences()) {
        // Starts at 1 because a wide space at the front of a sentence is left to NoFrenchSpaces:
        // in "Hello.  World." it opens the second sentence and is reported there only.
        for (std::size_t i = 1; i < sentence.size(); ++i) {
            std::size_t width = space_width(sentence[i]);
            // Also skips words and punctuation, whose width is 0.
            if (width < 2) continue;
            out.push_back(single_space_lint(sentence[i], "There are " + std::to_string(width) +
                                                             " spaces where there should be only one."));
        }
        const std::size_t n = sentence.size();
        // The size test comes first: the indices are unsigned, and n - 3 would wrap in a shorter
        // sentence. "Hello world ." ends in word, space, mark, so its last space is removed; after
        // anything but a word the space stays.
        if (n >= 3 && sentence[n - 1].kind.is_punctuation() && sentence[n - 2].kind.is_space() &&
            sentence[n - 3].kind.is_word()) {
            out.push_back(Lint{sentence[n - 2].span, LintKind::Formatting, {Suggestion::remove()},
                               "Unnecessary space at the end of the sentence.", 63});
        }
    }
    return out;
}

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kNoFrenchSpacesExamples[] = {{"Hello.  World.", "Hello. World."}};
constexpr std::string_view kNoFrenchSpacesAllows[] = {"Hello. World."};

OwnSentences NoFrenchSpaces::own_sentences() const { return {kNoFrenchSpacesExamples, kNoFrenchSpacesAllows}; }

std::vector<Lint> NoFrenchSpaces::lint(const Document& document) {
    std::vector<Lint> out;
    for (Tokens sentence : document.iter_sentences()) {
        // front() on an empty sentence would be undefined behaviour.
        if (sentence.empty()) continue;
        const Token& first = sentence.front();
        if (space_width(first) == 0 || first.span.len() < 2) continue;
        out.push_back(single_space_lint(first, "French spaces are generally not recommended."));
    }
    return out;
}

// No whitespace between the three parts, so only a quote that touches a word on both sides
// matches, as in say"hello.
QuoteSpacing::QuoteSpacing() : expr_(seq(any_word, quote, any_word).build()) {}

// The sentences of its own that the rule-example tests run it on.
constexpr std::string_view kQuoteSpacingAllows[] = {"He said “hello” loudly."};

OwnSentences QuoteSpacing::own_sentences() const { return {{}, kQuoteSpacingAllows}; }

std::vector<Lint> QuoteSpacing::lint(const Document& document) {
    std::vector<Lint> out;
    for (Span match : expr::iter_matches_in_doc(*expr_, document)) {
        // The match counts tokens, while a lint needs characters. The result covers both words as
        // well as the quote, and a match that gives no character span is dropped.
        auto chars = span(match.get_content(std::span(document.tokens())));
        if (!chars) continue;
        out.push_back(Lint{*chars, LintKind::Formatting, {}, "A quote must be preceded or succeeded by a space.", 31});
    }
    return out;
}

// The sentences of its own that the rule-example tests run it on.
constexpr std::string_view kUnclosedQuotesAllows[] = {"He said \"hello\"."};

OwnSentences UnclosedQuotes::own_sentences() const { return {{}, kUnclosedQuotesAllows}; }

std::vector<Lint> UnclosedQuotes::lint(const Document& document) {
    std::vector<Lint> out;
    for (const Token& t : document.tokens()) {
        const auto* p = t.kind.as_punctuation();
        // Relies on quotes having been paired before the lint runs: only a quote with no partner
        // gets past this line.
        if (!p || p->kind() != Punctuation::Quote || p->partner()) continue;
        out.push_back(Lint{t.span, LintKind::Formatting, {}, "This quote has no termination.", 255});
    }
    return out;
}

namespace spacing {
namespace {

// Tries the space one letter to the left and one to the right, and keeps a split only when the
// dictionary knows both halves. Both splits may hold, and then both are suggested.
std::optional<Lint> transposed_space_lint(const Match& m) {
    const spell::Dictionary* dictionary = m.args.dictionary.get();
    if (!dictionary || m.size() < 3) return std::nullopt;
    std::u32string_view a = m.text(0);
    std::u32string_view b = m.text(m.size() - 1);
    // back(), front() and the size() - 1 below need at least one character in each word.
    if (a.empty() || b.empty()) return std::nullopt;
    auto known = [&](std::u32string_view word) { return dictionary->contains_word(word); };
    std::vector<std::u32string> candidates;
    auto add = [&](std::u32string left, std::u32string right) {
        std::u32string candidate = std::move(left) + U" " + std::move(right);
        for (const auto& seen : candidates) {
            if (seen == candidate) return;
        }
        candidates.push_back(std::move(candidate));
    };
    // The space one character too late: "thei rhouse" is "their house".
    std::u32string a_rest(a.substr(0, a.size() - 1));
    // The last letter of the first word moves to the second: "thec at" gives "the" and "cat".
    std::u32string moved_left = std::u32string(1, a.back()) + std::u32string(b);
    if (known(a_rest) && known(moved_left)) add(a_rest, moved_left);
    // One character too early: "the ihouse" would be "thei house".
    std::u32string moved_right = std::u32string(a) + b.front();
    // The first letter of the second word has moved to the first: "thei rhouse" gives "their" and
    // "house", where the other split gives the unknown "irhouse".
    std::u32string b_rest(b.substr(1));
    if (known(moved_right) && known(b_rest)) add(moved_right, b_rest);
    // Two unknown words that no shift repairs are not reported here.
    if (candidates.empty()) return std::nullopt;
    std::vector<Suggestion> suggestions;
    std::u32string_view matched = m.text(whole);
    for (auto& candidate : candidates) suggestions.push_back(Suggestion::replace_with_match_case(candidate, matched));
    return m.lint(whole, std::move(suggestions));
}

}  // namespace

// The pattern alone proves nothing; the make function decides. It returns no lint without a
// dictionary, so the row must be registered with Takes::Dictionary.
const RuleRow kTransposedSpace{
    .name = "TransposedSpace",
    .pattern = seq(oov, ws, oov),
    .make = transposed_space_lint,
    .kind = LintKind::Typo,
    .priority = 127,
    .message = "Is the space between `{}` and `{}` one character out of place?",
    .message_fills = {token(0), token(-1)},
    .description = "Looks for a space one character too early or too late between words.",
    .examples = {{"thei rhouse", "their house"}},
    .allows = {"their house"},
};

}  // namespace spacing

}  // namespace lexoran_core::linting

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The array is static, so the returned span stays valid after the call. It is built once, on the
// first call.
std::span<const Rule> spacing_rules() {
    static const Rule rules[] = {
        plain("punctuation", "NoFrenchSpaces", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<NoFrenchSpaces>();
        }),
        plain("punctuation", "QuoteSpacing", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<QuoteSpacing>();
        }),
        plain("punctuation", "Spaces",
              [](const SharedDictionary&) -> std::unique_ptr<Linter> { return std::make_unique<Spaces>(); }),
        chunk("punctuation", spacing::kTransposedSpace, Takes::Dictionary),
        plain("punctuation", "UnclosedQuotes", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<UnclosedQuotes>();
        }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
