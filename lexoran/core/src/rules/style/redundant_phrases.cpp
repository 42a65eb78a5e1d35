// Redundant phrase rules.
#include "rules/style/redundant_phrases.h"

#include "common/utf8.h"
#include "rules/families.h"

namespace lexoran_core::linting::redundant_phrases {

using namespace kit;

namespace {

// The source characters as written, no case matching.
std::optional<Lint> fellow_co_lint(const Match& m) {
    auto exactly = [](std::u32string text) { return Suggestion::replace_with(std::move(text)); };
    // Five tokens mean the split spelling: `fellow`, space, `co`, space or hyphen, noun. Both ends
    // of `tokens` are inclusive, so "fellow co-founder" gives "co-founder" from tokens 2 to 4, and
    // "fellow founder" from tokens 0 to 1 plus token 4.
    if (m.size() == 5) {
        return m.lint(whole, std::vector<Suggestion>{exactly(std::u32string(m.text(tokens(2, 4)))),
                                                     exactly(std::u32string(m.text(tokens(0, 1))) +
                                                             std::u32string(m.text(4)))});
    }
    // Three tokens mean the closed spelling. Cutting the two letters of `co` turns "fellow
    // copilot" into "fellow pilot", offered beside "copilot". The length test ensures that
    // something is left after the cut.
    if (m.size() == 3 && m.text(2).size() > 2) {
        return m.lint(whole, std::vector<Suggestion>{exactly(std::u32string(m.text(2))),
                                                     exactly(std::u32string(m.text(tokens(0, 1))) +
                                                             std::u32string(m.text(2).substr(2)))});
    }
    return std::nullopt;
}

}  // namespace

// The two branches yield five and three tokens, and `fellow_co_lint` tells them apart by that
// count, so a change of token layout must be made in both places. The lists hold the same nouns; a
// new one needs an entry in each to be caught in both spellings.
const RuleRow kFellowCoRedundancy{
    .name = "FellowCoRedundancy",
    .pattern = seq("fellow", ws,
                   any_of(seq("co", ws_or_hyphen,
                              word_set({"admin", "admins", "chair", "chairs", "conspirator", "conspirators", "equal",
                                        "equals", "founder", "founders", "host", "hosts", "intern", "interns",
                                        "leader", "leaders", "organiser", "organisers", "organizer", "organizers",
                                        "pilot", "pilots", "worker", "workers"})),
                          word_set({"coadmin", "coadmins", "cochair", "cochairs", "coconspirator", "coconspirators",
                                    "coequal", "coequals", "cofounder", "cofounders", "cohost", "cohosts",
                                    "cointern", "cointerns", "coorganiser", "coorganisers", "coorganizer",
                                    "coorganizers", "coleader", "coleaders", "copilot", "copilots", "coworker",
                                    "coworkers"}))),
    .make = fellow_co_lint,
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "Using `fellow` with `co` is redundant.",
    .description = "Corrects redundant use of `fellow` with `co-`.",
    .examples = {{"I thanked my fellow co-founders.", "I thanked my co-founders."}},
};

// The pattern reads one step past the phrase, to a punctuation mark or a following word, and a
// word that can be a noun blocks the match because the phrase may then modify it. The span cuts
// that extra part off again: tokens 0 to 6 are the four words and the three spaces between them.
const RuleRow kForFreeOfCharge{
    .name = "ForFreeOfCharge",
    .pattern = seq(words("for free of charge"),
                   any_of(kind_any({&TokenKind::is_sentence_terminator, &TokenKind::is_comma, &TokenKind::is_quote}),
                          seq(ws, kind_any_but_not({&TokenKind::is_conjunction, &TokenKind::is_preposition,
                                                    &TokenKind::is_verb},
                                                   &TokenKind::is_noun)))),
    .span = tokens(0, 6),
    .suggestions = {replace("for free"), replace("free of charge")},
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "Use only either `for free` or `free of charge`",
    .description = "Corrects `for free of charge` to either `for free` or `free of charge`.",
    .examples = {{"It is for free of charge.", "It is for free."}},
};

// After `that` a subject pronoun or its contraction is required, so "whatever that means" is left
// alone. The span takes the space and the relative pronoun, tokens 1 and 2: "Whatever that you"
// loses " that" and keeps one space before "you".
const RuleRow kEverPronounRelPronoun{
    .name = "EverPronounRelPronoun",
    .pattern = seq(word_set({"whatever", "whenever", "wherever", "whichever", "whoever"}), ws,
                   any_of(seq("that", ws,
                              any_of(Pattern(subject_pronoun),
                                     word_set({"I've", "we've", "you've", "he's", "she's", "it's", "they've"}))),
                          word_set({"which", "who", "whom"}))),
    .accept = [](const Match& m) { return m.size() > 2; },
    .span = tokens(1, 2),
    .suggestions = {remove()},
    .kind = LintKind::Redundancy,
    .priority = 127,
    .message = "The relative pronoun is not needed here.",
    .description = "Removes unnecessary redundant relative pronoun after `whatever`, `whoever`, etc.",
    .examples = {{"Whatever that you say is fine.", "Whatever you say is fine."}},
};

// The closing noun must not also be an adjective, since in "a handful of more expensive phones"
// `more` grades the adjective and `of` is right. Removing tokens 1 and 2, " of", leaves a single
// space between "handful" and "more".
const RuleRow kHandfulOfMore{
    .name = "HandfulOfMore",
    .pattern = seq("handful", ws, "of", ws, "more", ws, kind_is_but_is_not(&TokenKind::is_noun, &TokenKind::is_adjective)),
    .span = tokens(1, 2),
    .suggestions = {remove()},
    .kind = LintKind::Nonstandard,
    .priority = 127,
    .message = "Using `of` in this construction is not standard.",
    .description = "Corrects `a handful of more` to `a handful more`.",
    .examples = {{"We invited a handful of more people.", "We invited a handful more people."}},
};

}  // namespace lexoran_core::linting::redundant_phrases

// The rules this family registers in the curated set.
namespace lexoran_core::linting::families {

std::span<const Rule> redundant_phrases_rules() {
    // The returned span points into this array, so it has to be static; it is built on the first
    // call.
    static const Rule rules[] = {
        chunk("style", redundant_phrases::kEverPronounRelPronoun),
        chunk("style", redundant_phrases::kFellowCoRedundancy),
        chunk("style", redundant_phrases::kForFreeOfCharge),
        chunk("phrase_corrections", redundant_phrases::kHandfulOfMore),
    };
    return rules;
}

}  // namespace lexoran_core::linting::families
