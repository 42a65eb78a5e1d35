// Be + adjective rules and their table.
#include "rules/tables/be_adjective_confusions.h"

#include <memory>

#include "linting/context_helpers.h"
#include "text/char_string.h"
#include "text/expr/owned_expr_ext.h"
#include "text/expr/sequence_expr.h"
#include "text/patterns/word.h"
#include "text/patterns/word_set.h"
#include "text/utf8_text.h"

namespace lexoran_core::linting {

namespace {

// A form of "be" after a subject pronoun, or a pronoun already contracted with it, then the
// noun; never starting at "it".
expr::All be_then_noun(std::string_view noun) {
    // This branch takes a pronoun, whitespace and verb as separate tokens, while a contraction
    // below covers pronoun and verb in a single word. The match therefore varies in length, and
    // only its end is fixed.
    auto pronoun_and_be =
        expr::SequenceExpr().then_subject_pronoun().then_whitespace().then_word_set({"am", "are", "is", "was", "were"});
    patterns::WordSet contracted{"i'm", "we're", "you're", "he's", "she's", "they're", "im", "theyre"};
    // The noun has to stay the last step: match_to_lint_with_context takes the final token of the
    // match as the word to replace.
    auto sequence = expr::SequenceExpr()
                        .then_any_of(std::move(pronoun_and_be), std::move(contracted))
                        .then_whitespace()
                        .then(patterns::Word(noun));
    return expr::but_not(std::move(sequence), patterns::Word(std::string_view("it")));
}

}  // namespace

// expr_ is declared first and so is initialised first. It has to be built from the noun parameter,
// because noun_ has no value yet at that point.
BeAdjectiveLinter::BeAdjectiveLinter(std::string_view noun, std::string_view adjective,
                                     std::span<const std::string_view> exceptions, std::string_view message)
    : expr_(be_then_noun(noun)), noun_(noun), adjective_(adjective), exceptions_(exceptions), message_(message) {}

std::optional<Lint> BeAdjectiveLinter::match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                                  std::optional<MatchContext> context) const {
    if (matched.empty()) return std::nullopt;
    // Without a context none of the neighbour checks can run, and the match is reported as it
    // stands.
    if (context) {
        // A hyphen directly after the noun makes it the first part of a compound, as in "they are
        // bias-free", where the adjective would be wrong. The exceptions below don't cover this,
        // since they look for a following word after whitespace.
        if (!context->after.empty() && context->after.front().kind.is_punctuation_kind(Punctuation::Hyphen)) {
            return std::nullopt;
        }
        auto reads_there = [&](const Token& token) { return eq_str(token.get_ch(source), "there"); };
        if (preceded_by_word(context, reads_there)) return std::nullopt;
        // In "They are bias corrected." the match ends at "bias" and the next word, "corrected",
        // is in the list for that noun, so nothing is reported. An empty list, as for "concern",
        // exempts no word.
        auto is_exception = [&](const Token& token) {
            return eq_any_ignore_ascii_case_str(token.get_ch(source), exceptions_);
        };
        if (followed_by_word(context, is_exception)) return std::nullopt;
    }
    const Token& noun = matched.back();
    Lint lint;
    lint.span = noun.span;
    lint.lint_kind = LintKind::Usage;
    // The suggestion follows the letter case of the noun as written in the source, not that of the
    // table.
    lint.suggestions.push_back(Suggestion::replace_with_match_case_str(adjective_, noun.get_ch(source)));
    lint.message = std::string(message_);
    lint.priority = 127;
    return lint;
}

namespace be_adjective_confusions {

namespace {

// Words that form a correct phrase with the noun before them, such as "bias free" or "shock
// resistant". These arrays have static storage, which keeps the spans held by the table and the
// linters valid.
constexpr std::string_view kBiasExceptions[] = {"adjusted", "corrected", "correcting", "field", "free", "values"};
constexpr std::string_view kShockExceptions[] = {"absorbers", "jocks", "resistant", "sensitive"};
constexpr std::string_view kWorryExceptions[] = {"free", "wart", "warts"};

// In registration order, the order of the names in the configuration, with each rule's own sentences.
constexpr BeAdjective kBeAdjectives[] = {
    {"BeBiased", "bias", "biased", kBiasExceptions, "Use the adjective 'biased' instead of the noun 'bias'.",
     {{{"I think they are bias against us.", "I think they are biased against us."}}},
     {"They are biased against us.", "They are bias corrected."}},
    {"BeConcerned", "concern", "concerned", {}, "Use the adjective 'concerned' instead of the noun 'concern'.",
     {{{"We are concern about the delay.", "We are concerned about the delay."},
       {"I'm concern about it.", "I'm concerned about it."}}},
     {"It is a concern for all of us."}},
    {"BePrejudiced", "prejudice", "prejudiced", {},
     "Use the adjective 'prejudiced' instead of the noun 'prejudice'.",
     {{{"They were prejudice against him.", "They were prejudiced against him."}}}, {"Prejudice is hard to fight."}},
    {"BeShocked", "shock", "shocked", kShockExceptions, "Use the adjective 'shocked' instead of the noun 'shock'.",
     {{{"She was shock by the news.", "She was shocked by the news."}}}, {"The case is shock resistant."}},
    {"BeWorried", "worry", "worried", kWorryExceptions, "Use the adjective 'worried' instead of the verb 'worry'.",
     {{{"We are worry about the test.", "We are worried about the test."}}}, {"We worry about the test."}},
};

}  // namespace

std::span<const BeAdjective> table() { return kBeAdjectives; }

LintGroup lint_group() {
    LintGroup group = LintGroup::empty();
    for (const BeAdjective& row : kBeAdjectives) {
        // The linter keeps views into the row's texts instead of copies, which works because the
        // table is constant and lives as long as the program.
        group.add(row.name, std::make_unique<BeAdjectiveLinter>(row.noun, row.adjective, row.exceptions, row.message));
    }
    group.set_all_rules_to(true);
    return group;
}

}  // namespace be_adjective_confusions

}  // namespace lexoran_core::linting
