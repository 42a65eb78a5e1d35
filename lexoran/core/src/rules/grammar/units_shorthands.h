// Amounts and units next to numbers: a currency sign on the wrong side ("5$"), storage units
// ("5 GB"), typewriter marks for feet and inches or minutes ("5' 10\""), and "ppl".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting {

class CurrencyPlacement final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override {
        return "The location of currency symbols varies by country. The rule looks for and corrects improper "
               "positioning.";
    }
    OwnSentences own_sentences() const override;
};

namespace units_shorthands {

// The lint for a currency sign and a number, in either order, written otherwise than the
// currency writes an amount; none for any other pair.
std::optional<Lint> generate_lint_for_tokens(const Token& first, const Token& second, std::u32string_view source);

extern const kit::RuleRow kExpandMemoryShorthands;
extern const kit::RuleRow kFootInchMinuteSecondSymbols;
extern const kit::RuleRow kExpandPeople;

}  // namespace units_shorthands

}  // namespace lexoran_core::linting
