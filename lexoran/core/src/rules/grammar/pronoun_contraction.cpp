// Pronoun contractions.
#include "rules/grammar/pronoun_contraction.h"

#include "linting/merged_rule.h"
#include "linting/table_rule.h"
#include "rules/families.h"

namespace lexoran_core::linting::pronoun_contraction {

using namespace kit;

namespace {

// "your own identifying information": "own" makes "your" the possessive.
const Pattern kMistakeThenPhrase =
    shared(seq(word_set({"your", "were"}), ws, all_of(non_quantifier_determiner, unless(word_set({"own"}))), ws,
               any_of(KindPredicate(&TokenKind::is_adjective), word_set({"man", "boss"}))));

bool ends_in_question_mark(const Match& m) {
    if (!m.context) return false;
    Tokens after = m.context->after;
    return !after.empty() && after.back().kind.is_punctuation_kind(Punctuation::QuestionMark);
}

// "were" is the verb of its own subject ("They were the best.", "Telnet and RSH were the main
// tools") unless it opens the chunk or follows a verb that takes a clause ("I think were the
// best"); in a question it is the verb too ("Were the rules clear?").
bool verb_were(const Match& m, std::size_t mistaken) {
    if (!m.is(mistaken, "were")) return false;
    if (ends_in_question_mark(m)) return true;
    if (mistaken == 0) return false;
    const TokenKind& before = m[0].kind;
    return !before.is_verb() || before.is_noun() || before.is_pronoun() || before.is_adverb();
}

std::optional<Lint> should_contract_lint(const Match& m) {
    // At the chunk's start the mistaken word comes first; otherwise after a word and a space.
    const std::size_t mistaken = m.size() == 5 ? 0 : 2;
    if (mistaken >= m.size() || verb_were(m, mistaken)) return std::nullopt;
    const int at = static_cast<int>(mistaken);
    if (m.is(mistaken, "your")) return m.lint(token(at), {replace("you're"), replace("you are")});
    if (m.is(mistaken, "were")) return m.lint(token(at), {replace("we're"), replace("we are")});
    return std::nullopt;
}

const RuleRow kShouldContract{
    .pattern = any_of(seq(anchor_start, kMistakeThenPhrase), seq(unless(word_set({"what"})), ws, kMistakeThenPhrase)),
    .reads_context = true,
    .make = should_contract_lint,
    .kind = LintKind::WordChoice,
    .priority = 31,
    .message = "Use the contraction or separate the words instead.",
};

// The noun "your" would own: a word of one class, noun or pronoun, or a singular noun whose other
// classes cannot stand after "you are" (a verb's plain form: "you're house"). An adjective, an
// adverb, a preposition, a determiner or a participle can ("you're welcome", "you're home",
// "you're in", "you're done", "you're going"), and so can a plural ("you're partners").
bool owned_noun(const TokenKind& kind) {
    if (!kind.is_nominal()) return false;
    if (!kind.is_likely_homograph()) return true;
    return kind.is_noun() && !kind.is_plural_nominal() && !kind.is_pronoun() && !kind.is_adjective() &&
           !kind.is_adverb() && !kind.is_preposition() && !kind.is_determiner() && !kind.is_conjunction() &&
           !kind.is_verb_progressive_form() && !kind.is_verb_past_participle_form() && !kind.is_verb_simple_past_form();
}

const RuleRow kAvoidContraction{
    // "you're toast", "you're trouble": "you are" with a bare noun, as idioms have it.
    .pattern = seq(word_set({"you're"}), ws, all_of(KindPredicate(owned_noun), unless(word_set({"toast", "trouble"})))),
    .span = token(0),
    .suggestions = {replace("your")},
    .kind = LintKind::WordChoice,
    .priority = 63,
    .message = "It appears you intended to use the possessive version of this word",
};

}  // namespace

// The sentences of its own that the rule-example tests run it on.
constexpr RuleExample kPronounContractionExamples[] = {{"you're car", "your car"}};
constexpr std::string_view kPronounContractionAllows[] = {"your many friends"};

std::unique_ptr<Linter> pronoun_contraction() {
    return std::make_unique<MergedRule>(
        "Choosing when to contract pronouns is a challenging art. This rule looks for faults.",
        sub_rules(kShouldContract, kAvoidContraction),
        OwnSentences{kPronounContractionExamples, kPronounContractionAllows});
}

}  // namespace lexoran_core::linting::pronoun_contraction

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> pronoun_contraction_rules() {
    static const Rule rules[] = {
        plain("pronouns", "PronounContraction", [](const SharedDictionary&) -> std::unique_ptr<Linter> {
            return pronoun_contraction::pronoun_contraction();
        }),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
