// Phrases in which one part repeats another: "fellow coworker", "for free of charge", "whatever
// that you want", "a handful of more people".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::redundant_phrases {

extern const kit::RuleRow kFellowCoRedundancy;
extern const kit::RuleRow kForFreeOfCharge;
extern const kit::RuleRow kEverPronounRelPronoun;
extern const kit::RuleRow kHandfulOfMore;

}  // namespace lexoran_core::linting::redundant_phrases
