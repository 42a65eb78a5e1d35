// Dialect word tables: a term of another dialect with its own dialect's term, and the rare word
// "touristic" by its neighbours.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/style/dialect_tables.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::RuleArgs;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

TEST(Regionalisms, TheTermsOfTheRulesDialect) {
    TableRule american(linting::dialect_tables::kRegionalisms, RuleArgs{Dialect::American});
    // The message depends on how many replacements there are. One, as for "lorry", adds a second
    // sentence naming it. Two, as for "petrol", are listed as suggestions and left out of the
    // message. "updations" has none and is flagged without a suggestion. The message gives the
    // term in lower case even where the text has "Britisher".
    const RuleCase us[] = {
        {"a ⟦lorry⟧", {lint(replace("truck")).message("`lorry` isn't used in American English. Use `truck` instead.")}},
        {"⟦petrol⟧ station",
         {lint(replace("gas"), replace("gasoline")).message("`petrol` isn't used in American English.")}},
        {"a ⟦Britisher⟧",
         {lint(replace("Brit")).message("`britisher` isn't used in American English. Use `Brit` instead.")}},
        {"⟦Bharat⟧", {lint(replace("India")).message("`bharat` isn't used in American English. Use `India` instead.")}},
        {"⟦updations⟧", {lint().message("`updations` isn't used in American English.")}},
        {"a gas station", {}},
        {"a truck and zero updates in India", {}},
    };
    testing::expect_lints(american, Lexicon::real(), us, {"", LintKind::Regionalism, 64});
    TableRule british(linting::dialect_tables::kRegionalisms, RuleArgs{Dialect::British});
    // An all-capital "RV" gets "CAMPERVAN", but the message is the same as for "rv". "lorry",
    // flagged under American, is clean here because it belongs to this dialect.
    const RuleCase uk[] = {
        {"an ⟦rv⟧", {lint(replace("campervan")).message("`rv` isn't used in British English. Use `campervan` instead.")}},
        {"an ⟦RV⟧", {lint(replace("CAMPERVAN")).message("`rv` isn't used in British English. Use `campervan` instead.")}},
        {"the ⟦xerox⟧",
         {lint(replace("photocopier")).message("`xerox` isn't used in British English. Use `photocopier` instead.")}},
        {"a lorry", {}},
    };
    testing::expect_lints(british, Lexicon::real(), uk, {"", LintKind::Regionalism, 64});
    TableRule indian(linting::dialect_tables::kRegionalisms, RuleArgs{Dialect::Indian});
    const RuleCase in[] = {{"a tyre", {}}};
    testing::expect_lints(indian, Lexicon::real(), in);
}

// The entries supply the neighbours whose word class steers the choice, such as a linking verb, an
// adverb, an adjective, and singular and plural nouns. The static is built on the first call and
// then shared.
const Lexicon& dialect_tables_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"app", testing::noun()},
        {"apps", testing::noun({.is_plural = true})},
        {"place", testing::noun()},
        {"area", testing::noun()},
        {"very", testing::adverb()},
        {"is", testing::verb({.is_linking = true})},
        {"a", testing::determiner()},
        {"new", testing::adjective()},
    });
    return lexicon;
}

TEST(Touristic, TheNeighboursChooseTheWords) {
    TableRule rule(linting::dialect_tables::kTouristic);
    // On its own the word gets all three suggestions. The singular noun "app" behind it drops
    // "touristy", while a linking verb or an adjective before it leaves "touristy" alone. With
    // "very" before and "app" behind, nothing is left, so the lint has no suggestion. The plural
    // "Apps" and the nouns "place" and "area" keep all three. A line break right after the word
    // suppresses the lint.
    const RuleCase cases[] = {
        {"⟦touristic⟧", {lint(replace("tourist"), replace("tourism"), replace("touristy"))}},
        {"⟦Touristic⟧.", {lint(replace("Tourist"), replace("Tourism"), replace("Touristy"))}},
        {"⟦touristic⟧ app", {lint(replace("tourist"), replace("tourism"))}},
        {"⟦Touristic⟧ Apps", {lint(replace("Tourist"), replace("Tourism"), replace("Touristy"))}},
        {"It is ⟦touristic⟧.", {lint(replace("touristy"))}},
        {"a new ⟦touristic⟧", {lint(replace("touristy"))}},
        {"very ⟦touristic⟧ app", {lint()}},
        {"a ⟦touristic⟧ place", {lint(replace("tourist"), replace("tourism"), replace("touristy"))}},
        {"a ⟦touristic⟧ area", {lint(replace("tourist"), replace("tourism"), replace("touristy"))}},
        {"touristic\napp", {}},
    };
    testing::expect_lints(rule, dialect_tables_lexicon(), cases,
                          {"The word `touristic` is rarely used by native speakers.", LintKind::WordChoice, 31});
}

}  // namespace
}  // namespace lexoran_core
