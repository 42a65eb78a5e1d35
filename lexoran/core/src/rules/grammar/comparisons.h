// Comparisons: "then" and "than" swapped, "that" for "than" after a comparative, "more" or
// "most" before an adjective that already has its degree, and "more" or "most" before a plain
// adjective that has an inflected form.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::comparisons {

extern const kit::RuleRow kThenThan;
extern const kit::RuleRow kThatThan;
extern const kit::RuleRow kAdjectiveDoubleDegree;
// Reads the dictionary of its rule arguments.
extern const kit::RuleRow kMoreAdjective;

}  // namespace lexoran_core::linting::comparisons
