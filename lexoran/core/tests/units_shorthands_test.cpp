// Amounts and units: currency signs on the wrong side, storage units spelled out, prime marks
// for feet, inches and minutes, and "ppl".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/units_shorthands.h"

namespace lexoran_core {
namespace {

using linting::CurrencyPlacement;
using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace units_shorthands_rows = linting::units_shorthands;

TEST(CurrencyPlacement, SignOnTheCurrencysSide) {
    CurrencyPlacement rule;
    const RuleCase cases[] = {
        {"It costs ⟦5$⟧.", {lint(replace("$5"))}},
        {"It costs ⟦5 $⟧.", {lint(replace("$5"))}},
        {"It costs ⟦$ 5⟧.", {lint(replace("$5"))}},
        {"It costs ⟦5₽⟧ or ⟦¥5⟧.", {lint(replace("5 ₽")), lint(replace("¥ 5"))}},
        // The candidate over "$ 6" overlaps the first lint and is dropped.
        {"Pay ⟦5$⟧ 6 now.", {lint(replace("$5"))}},
        {"It costs $5, ¥ 5, 5 ₽ or 5¢.", {}},
        // Nothing before the number within the chunk, or a sign before it: no spaced pair.
        {"5 $ is it.", {}},
        {"It is €5 $ now.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"The position of the currency symbol matters.", LintKind::Formatting, 63});
}

TEST(ExpandMemoryShorthands, StorageUnitsSpelledOut) {
    TableRule rule(units_shorthands_rows::kExpandMemoryShorthands);
    const auto mean = [](std::string_view word) { return "Did you mean `" + std::string(word) + "`?"; };
    const RuleCase cases[] = {
        {"It is 5⟦GB⟧.", {lint(replace(" gigabytes")).message(mean("gigabytes"))}},
        {"It is 1⟦GB⟧.", {lint(replace(" gigabyte")).message(mean("gigabyte"))}},
        {"It is 5⟦KiB⟧ and 8⟦B⟧.",
         {lint(replace(" kibibytes")).message(mean("kibibytes")), lint(replace(" bytes")).message(mean("bytes"))}},
        // Standard forms: a space or a hyphen between number and unit.
        {"It is 5 GB, a 5-GB disk, 5 KiB.", {}},
        {"It is 5gb, 5KB or 5Mb.", {}},
        // A grade, not a byte.
        {"She got a B+ and a B- and then a B.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"", LintKind::WordChoice, 31});
}

TEST(FootInchMinuteSecondSymbols, PrimesForFeetInchesAndMinutes) {
    TableRule rule(units_shorthands_rows::kFootInchMinuteSecondSymbols);
    const std::string feet_message =
        "For feet and inches or minutes and seconds, use the correct prime and double prime symbols (′ and ″) "
        "rather than apostrophes or quotes.";
    const RuleCase cases[] = {
        {"He is 5⟦' 10\"⟧ tall.", {lint(replace("′ 10″")).message(feet_message)}},
        {"He is 5⟦’10”⟧ tall.", {lint(replace("′10″")).message(feet_message)}},
        {"He is 5⟦′ 10\"⟧ tall.", {lint(replace("′ 10″")).message(feet_message)}},
        {"At 45⟦°30'⟧ north.",
         {lint(replace("°30′"))
              .message("For minutes, use the correct prime symbol (′) rather than an apostrophe or single quote.")}},
        {"He is 5′ 10″ tall, at 45°30′ north, 5' tall or 5'.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"", LintKind::Formatting, 127});
}

TEST(ExpandPeople, ExactlyPpl) {
    TableRule rule(units_shorthands_rows::kExpandPeople);
    const RuleCase cases[] = {
        {"Many ⟦ppl⟧ came.", {lint(replace("people"))}},
        {"Ppl and PPL came.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases, {"Use `people` instead of `ppl`.", LintKind::Style, 127});
}

}  // namespace
}  // namespace lexoran_core
