// Determiner and quantifier rules: the rows, their hooks and the "adjective of a" walk.
#include "rules/grammar/determiners.h"

#include "common/utf8.h"
#include "rules/families.h"
#include "text/char_string.h"
#include "text/expr/phrase_exprs.h"

namespace lexoran_core::linting {

using namespace kit;

namespace {

bool reads(std::u32string_view text, std::string_view word) { return eq_str(text, word); }

// ---- QuantifierNumeralConflict.

std::optional<Lint> general_quantifier_lint(const Match& m) {
    // Marks the whole match and offers no replacement. The message quotes the quantifier as typed,
    // converted to UTF-8, so it cannot be a constant in the row.
    auto lint = m.lint(whole, std::vector<Suggestion>{});
    if (lint) lint->message = "The word '" + common::utf8::encode(m.text(0)) + "' should not be used before a number.";
    return lint;
}

// "both 2 cats and 3 dogs": the noun phrase after the number is joined to another by "and".
bool both_joins_two_phrases(Tokens after, std::u32string_view source) {
    // `after` starts right behind the number, and index 0 is stepped over without a check. In
    // "both 2 big cats and 3 dogs", index 1 is "big", a modifier, so the walk jumps to "cats" at 3
    // and finds "and" at 5.
    std::size_t at = 1;
    while (at < after.size()) {
        const Token& t = after[at];
        const DictWordMetadata* m = t.kind.metadata();
        if (!m) return false;
        const bool modifier = m->is_adjective() || m->is_determiner() || t.kind.is_verb_progressive_form();
        // A modifier is skipped only if a space follows it. Otherwise the word falls through to
        // the noun test below.
        if (modifier && at + 1 < after.size() && after[at + 1].kind.is_whitespace()) {
            at += 2;
            continue;
        }
        if (!(m->is_noun() || m->is_pronoun())) return false;
        if (at + 2 >= after.size() || !after[at + 1].kind.is_whitespace()) return false;
        const Token& joiner = after[at + 2];
        return joiner.kind.is_conjunction() && reads(joiner.get_ch(source), "and");
    }
    return false;
}

// Standard uses leave first, then "each" gets a replacement and the other quantifiers get a
// message alone. The order matters: "each one" and "each 5 or 6" would be flagged if the "each"
// branch came earlier. Without a context, the hyphen, "at" and "both" exemptions are skipped and
// the phrase is flagged.
std::optional<Lint> quantifier_numeral_lint(const Match& m) {
    if (m.size() == 0) return std::nullopt;
    // In "each 5-minute break" the number belongs to the compound after the hyphen, so it is no
    // count for the quantifier.
    if (m.context && !m.context->after.empty() && m.context->after[0].kind.is_punctuation_kind(Punctuation::Hyphen)) {
        return std::nullopt;
    }
    std::u32string_view quantifier = m.text(0);
    // "each one", "any one": a pronoun, not a count.
    if (m.size() == 3 && reads(m.text(2), "one")) return std::nullopt;
    // "either 0 or 1", "both 32 and 64-bit": two numbers joined.
    if (m.followed_by_word([](const Token& t, std::u32string_view source) {
            return eq_any_ignore_ascii_case_str(t.get_ch(source), {"and", "or"});
        })) {
        return std::nullopt;
    }
    if (reads(quantifier, "each")) {
        // Only the quantifier is replaced, so the number stays as written. The kind set below
        // overrides the Grammar kind of the row.
        auto lint = m.lint(token(0), {replace("every")});
        if (lint) {
            lint->message = "Use 'every' instead of 'each' before a number.";
            lint->lint_kind = LintKind::Usage;
        }
        return lint;
    }
    // "At least 3" and "at most 5" give a bound. The size test comes first, because `before.size()
    // - 2` would wrap on a shorter context.
    if (eq_any_ignore_ascii_case_str(quantifier, {"most", "least"}) && m.context) {
        Tokens before = m.context->before;
        if (before.size() >= 2 && before.back().kind.is_whitespace() && reads(before[before.size() - 2].get_ch(m.source), "at")) {
            return std::nullopt;
        }
    }
    if (reads(quantifier, "both") && m.context && both_joins_two_phrases(m.context->after, m.source)) {
        return std::nullopt;
    }
    return general_quantifier_lint(m);
}

// ---- AdjectiveOfA helpers.

bool is_degree_word(std::u32string_view text) {
    // "that" and "this" can be determiners too, so `lint` asks this before it rejects an adjective
    // after a determiner. Otherwise "that big of a deal" would be dropped.
    return eq_any_ignore_ascii_case_str(text, {"as", "how", "that", "this", "too"});
}

}  // namespace

namespace determiners {

// The row has no message because the hook sets one on both paths that report. The hook looks at
// tokens on either side of the match, and this is the only row in the family that sets
// `reads_context`.
const RuleRow kQuantifierNumeralConflict{
    .name = "QuantifierNumeralConflict",
    .pattern = all_of(seq(quantifier, ws, longest_of(expr_of([] { return expr::SpelledNumberExpr(); }), cardinal_number)),
                      // "another 10 minutes" and "some 20 people" are standard English.
                      unless(word_set({"all", "any", "every", "no", "another", "some"}))),
    .reads_context = true,
    .make = quantifier_numeral_lint,
    .kind = LintKind::Grammar,
    .priority = 127,
    .description = "Detects quantifier-numeral conflicts",
    .examples = {
        {"Take it each 5 minutes.", "Take it every 5 minutes."},
    },
    .allows = {"Wait another 10 minutes.", "At least 3 people came."},
};

// In "a couple days" token 2 is "couple". The inserted " of" brings its own leading space, since
// the space before "days" stays where it is. Leaving out plurals that are also verbs means that "a
// couple walks" is not reported either.
const RuleRow kQuantifierNeedsOf{
    .name = "QuantifierNeedsOf",
    // A plural that is also a verb in -s can be the verb of "a lot" ("A lot has changed.", "a lot needs doing").
    .pattern = seq(a_or_an, ws, word_set({"couple", "lot"}), ws,
                   kind_is_but_is_not(&TokenKind::is_plural_nominal,
                                      &TokenKind::is_verb_third_person_singular_present_form)),
    .span = token(2),
    .suggestions = {insert_after(" of")},
    .kind = LintKind::Miscellaneous,
    .priority = 32,
    .message = "Add `of` in this quantity phrase.",
    .description = "Detects missing `of` after the quantifier “a couple” when it precedes a plural noun",
    .examples = {
        {"I waited a couple days.", "I waited a couple of days."},
    },
    .allows = {"I waited a couple of days.", "A lot has changed.", "A lot needs to be done."},
};

// The time word is matched only to limit the rule. The span covers "a", the space and "some", so
// "time" or the unit after it is left untouched.
const RuleRow kASomeTime{
    .name = "ASomeTime",
    .pattern = seq(words("a some"), ws, any_of("time", expr_of([] { return expr::TimeUnitExpr(true); }))),
    .span = tokens(0, 2),
    .suggestions = {replace("some")},
    .kind = LintKind::Usage,
    .priority = 127,
    .message = "Remove the indefinite article `a` before `some`.",
    .description = "Removes the redundant/conflicting indefinite article `a` before `some` when followed by time "
                   "expressions.",
    .examples = {
        {"It took a some time.", "It took some time."},
    },
    .allows = {"It took some time."},
};

const RuleRow kSomeWithoutArticle{
    .name = "SomeWithoutArticle",
    .pattern = words("the some"),
    .make = [](const Match& m) {
        // Both suggestions replace the whole of "the some". The first copies the last matched
        // token, so "some" keeps the case it was typed in; the second takes its case from the full
        // match.
        return m.lint(whole, {Suggestion::replace_with(std::u32string(m.text(m.size() - 1))),
                              Suggestion::replace_with_match_case_str("the same", m.text(whole))});
    },
    .kind = LintKind::WordChoice,
    .priority = 127,
    .message = "Use `some` on its own here, or switch to `the same` if that was the intention.",
    .description = "Detects the redundant article in front of `some` and suggests more natural phrasing.",
    .examples = {
        {"I read the some books.", "I read some books."},
    },
    .allows = {"I read the same books."},
};

}  // namespace determiners

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kAdjectiveOfAExamples[] = {
    {"It's not that big of a deal.", "It's not that big a deal."},
    {"It is too long of an answer.", "It is too long an answer."},
};
// "too" lets "boring" past the degree word test, so the "-ing" test in `lint` is what keeps this
// sentence unreported.
constexpr std::string_view kAdjectiveOfAAllows[] = {"It is too boring of a film."};

OwnSentences AdjectiveOfA::own_sentences() const { return {kAdjectiveOfAExamples, kAdjectiveOfAAllows}; }

// Visits each token as a possible adjective, applies the exemptions, and only then checks that "of
// a" or "of an" follows. Six common adjectives are reported even without a degree word; the others
// need one directly before them.
std::vector<Lint> AdjectiveOfA::lint(const Document& document) {
    std::vector<Lint> out;
    const auto& t = document.tokens();
    std::u32string_view source = document.source();
    auto text = [&](std::size_t i) { return t[i].get_ch(source); };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const DictWordMetadata* m = t[i].kind.metadata();
        if (!m || !m->is_adjective()) continue;
        std::u32string_view adjective = text(i);
        // The test `i >= 2` comes first because the index is unsigned and `i - 2` would wrap at
        // the start of the document.
        const bool word_before = i >= 2 && t[i - 1].kind.is_whitespace() && t[i - 2].kind.is_word();
        if (!eq_any_ignore_ascii_case_str(adjective, {"bad", "big", "good", "large", "long", "vague"})) {
            if (!word_before || !is_degree_word(text(i - 2))) continue;
            // "how much of a", "that part of a" and "this kind of a" are normal phrases although a
            // degree word precedes them.
            if (eq_any_ignore_ascii_case_str(adjective, {"much", "part", "kind"})) continue;
        }
        // "for the good of a team", "his best of a": the adjective heads a noun phrase.
        if (word_before && !is_degree_word(text(i - 2))) {
            // Only the six listed adjectives can get here, since the others have already shown a
            // degree word.
            const DictWordMetadata* before = t[i - 2].kind.metadata();
            if (before && (before->is_determiner() || before->is_possessive_noun() || before->is_possessive_pronoun())) {
                continue;
            }
        }
        // Comparatives and superlatives, as in "the better of a pair", are recognised by their
        // last two letters alone.
        if (ends_with_ignore_ascii_case_str(adjective, "er") || ends_with_ignore_ascii_case_str(adjective, "st")) continue;
        if (ends_with_ignore_ascii_case_str(adjective, "ing") && (m->is_noun() || m->is_verb())) continue;
        // The bound on `i + 4` must stay first, as the later operands read up to that index. The
        // five tokens are the adjective, a space, "of", a space and the article.
        if (i + 4 >= t.size() || !t[i + 1].kind.is_whitespace() || !t[i + 2].kind.is_word() ||
            !reads(text(i + 2), "of") || !t[i + 3].kind.is_whitespace() || !t[i + 4].kind.is_word() ||
            !eq_any_ignore_ascii_case_str(text(i + 4), {"a", "an"})) {
            continue;
        }
        // Dropping "of" leaves two gaps and only one is needed. `first` keeps the gap before "of"
        // and `second` the gap after it. They differ if, say, one is a single space and the other
        // a double one.
        std::u32string first = std::u32string(adjective) + std::u32string(text(i + 1)) + std::u32string(text(i + 4));
        std::u32string second = std::u32string(adjective) + std::u32string(text(i + 3)) + std::u32string(text(i + 4));
        // This class does not go through a row, so kind, message and priority are filled in by
        // hand. The span runs from the adjective to the end of the article, the same stretch that
        // the suggestions rewrite.
        Lint lint;
        lint.span = Span(t[i].span.start, t[i + 4].span.end);
        lint.lint_kind = LintKind::Style;
        lint.suggestions.push_back(Suggestion::replace_with(first));
        // `first` was copied into its suggestion above because it is still compared here. `second`
        // is not read again and can be moved.
        if (second != first) lint.suggestions.push_back(Suggestion::replace_with(std::move(second)));
        lint.message = "The word `of` is not needed here.";
        lint.priority = 63;
        out.push_back(std::move(lint));
    }
    return out;
}

}  // namespace lexoran_core::linting

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

// The array is a function-local static, built once on the first call, so the returned span stays
// valid afterwards. A new row has to be listed here to be part of it.
std::span<const Rule> determiners_rules() {
    static const Rule rules[] = {
        chunk("grammar", determiners::kASomeTime),
        plain("grammar", "AdjectiveOfA", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return std::make_unique<AdjectiveOfA>();
        }),
        chunk("grammar", determiners::kQuantifierNeedsOf),
        chunk("grammar", determiners::kQuantifierNumeralConflict),
        chunk("grammar", determiners::kSomeWithoutArticle),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
