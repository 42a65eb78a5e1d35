// There-is agreement: the verb swapped (with an article when it becomes singular), then the noun
// in the other number as the lexicon knows it; statements, questions and "there's", the words
// after the noun that cancel a lint, and the nouns that never disagree.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/there_is_agreement.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::RuleArgs;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

constexpr const char* kDisagreement = "There is disagreement in number between the verb and the noun.";
constexpr const char* kTheres = "`There's` means `there is`, which requires a singular noun.";

using testing::singular;
using testing::plural;

const Lexicon& there_is_agreement_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"book", singular()}, {"books", plural()}, {"cat", singular()}, {"cats", plural()},
        {"reason", singular()}, {"reasons", plural()}, {"car", singular()}, {"cars", plural()},
        {"parks", plural()}, {"dog", singular()}, {"dogs", plural()}, {"student", singular()},
        {"protests", plural()}, {"idea", singular()}, {"ideas", plural()}, {"ubiquity", singular()},
        {"ubiquities", plural()}, {"sheep", testing::noun({.is_singular = true, .is_plural = true})},
        {"data", testing::noun({.is_plural = true, .is_mass = true})},
        // "no", "two" and "good" can be nouns; the singular step still leaves them out.
        {"no", testing::determiner().or_(singular())}, {"two", singular()},
        {"good", testing::adjective().or_(singular())},
        {"and", {}}, {"in", {}}, {"garden", singular()}, {"plenty", singular()},
        // "people" is the plural of "person" in the irregular noun table.
        {"people", testing::noun({.is_singular = true, .is_plural = true})},
    });
    return lexicon;
}

TEST(ThereIsAgreement, StatementsQuestionsAndTheContraction) {
    TableRule rule(linting::there_is_agreement::kThereIsAgreement,
                   RuleArgs{.dictionary = there_is_agreement_lexicon().dictionary()});
    const RuleCase cases[] = {
        {"There ⟦is books⟧.", {lint(replace("are books"), replace("is a book"))}},
        {"There ⟦are book⟧.", {lint(replace("is a book"), replace("are books"))}},
        {"There ⟦was cars⟧.", {lint(replace("were cars"), replace("was a car"))}},
        {"There ⟦WERE CAR⟧.", {lint(replace("WAS A CAR"), replace("WERE CARS"))}},
        // The vowel sound takes "an"; a sound read either way takes "a".
        {"There ⟦are idea⟧.", {lint(replace("is an idea"), replace("are ideas"))}},
        {"There ⟦are ubiquity⟧.", {lint(replace("is a ubiquity"), replace("are ubiquities"))}},
        {"There ⟦is ubiquities⟧.", {lint(replace("are ubiquities"), replace("is a ubiquity"))}},
        {"⟦Are there reason⟧ to worry?", {lint(replace("Is there a reason"), replace("Are there reasons"))}},
        {"⟦Was there cars⟧?", {lint(replace("Were there cars"), replace("Was there a car"))}},
        {"⟦There's cats⟧ in the garden.",
         {lint(replace("There are cats"), replace("There's a cat")).message(kTheres)}},
        {"⟦THERE'S CATS⟧ IN THE GARDEN.",
         {lint(replace("THERE ARE CATS"), replace("THERE'S A CAT")).message(kTheres)}},
        {"⟦There’s cats⟧ here.", {lint(replace("There are cats"), replace("There’s a cat")).message(kTheres)}},
        // Each whitespace run becomes one space in the repairs.
        {"There ⟦is \nbooks⟧.", {lint(replace("are books"), replace("is a book"))}},
        // A match at the very end of the text, with nothing after the noun.
        {"There ⟦is books⟧", {lint(replace("are books"), replace("is a book"))}},
    };
    testing::expect_lints(rule, there_is_agreement_lexicon(), cases, {kDisagreement, LintKind::Agreement, 127});
}

TEST(ThereIsAgreement, WhatItLeavesAlone) {
    TableRule rule(linting::there_is_agreement::kThereIsAgreement,
                   RuleArgs{.dictionary = there_is_agreement_lexicon().dictionary()});
    const RuleCase cases[] = {
        // The singular noun step excludes "no", numbers written out and adjectives.
        {"There are no book.", {}},
        {"There are two book.", {}},
        {"There are good book.", {}},
        // After the noun of a statement: a noun, "and" or "or", a hyphen.
        {"There were student protests.", {}},
        {"There is cats and dogs.", {}},
        {"There are cat-friendly places.", {}},
        // A question has only the noun test.
        {"Are there car parks?", {}},
        {"⟦Are there cat⟧ and dog?", {lint(replace("Is there a cat"), replace("Are there cats"))}},
        // A noun naming a quantity before "of".
        {"There are plenty of cats.", {}},
        // One form for both numbers, the plural of an irregular pair, or a plural that is also a
        // mass noun.
        {"There are people here.", {}},
        {"There are sheep.", {}},
        {"There is sheep.", {}},
        {"There is data in it.", {}},
    };
    testing::expect_lints(rule, there_is_agreement_lexicon(), cases, {kDisagreement, LintKind::Agreement, 127});
}

TEST(ThereIsAgreement, OnTheRealLexicon) {
    TableRule rule(linting::there_is_agreement::kThereIsAgreement, RuleArgs{.dictionary = Lexicon::real().dictionary()});
    const RuleCase cases[] = {
        {"There ⟦is books⟧ on the table.", {lint(replace("are books"), replace("is a book"))}},
        {"There ⟦is problems⟧ with it.", {lint(replace("are problems"), replace("is a problem"))}},
        {"There are no book here.", {}},
        {"There are sheep in the field.", {}},
        {"There is data on the disk.", {}},
        {"There are many reasons, and there is one answer.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {kDisagreement, LintKind::Agreement, 127});
}

TEST(ThereIsAgreement, BadInput) {
    TableRule rule(linting::there_is_agreement::kThereIsAgreement, RuleArgs{.dictionary = Lexicon::real().dictionary()});
    const std::string long_word(5000, 'a');
    for (const std::string& text : {std::string(), std::string("there"), std::string("there is"),
                                    std::string("There is  \n\n books"), std::string("THERE'S CATS"),
                                    std::string("😀 there is 中文 books 中"), "there is " + long_word + "s"}) {
        SCOPED_TRACE(text);
        Document document = Lexicon::real().parse(text);
        for (const auto& found : rule.lint(document)) {
            EXPECT_LE(found.span.end, document.source().size());
            EXPECT_LT(found.span.start, found.span.end);
        }
    }
}

}  // namespace
}  // namespace lexoran_core
