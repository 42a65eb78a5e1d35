// Numbers written with digits: a wrong ordinal suffix ("2st"), small numbers to spell out,
// decades with an apostrophe ("the 1980's") and "most number of".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "linting/table_rule.h"

namespace lexoran_core::linting::numbers {

extern const kit::RuleRow kCorrectNumberSuffix;
extern const kit::RuleRow kSpelledNumbers;
extern const kit::RuleRow kPluralDecades;
extern const kit::RuleRow kMostNumber;

// English words for 0 to 999 ("three hundred forty-two"); none above.
std::optional<std::string> spell_out_number(std::uint64_t n);

}  // namespace lexoran_core::linting::numbers
