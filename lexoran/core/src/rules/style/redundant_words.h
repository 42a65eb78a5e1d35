// A word that repeats what another already says ("7 am in the morning", "more better", "over
// 100 plus", "ATM machine"), and "quite" and "quiet" written for each other.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::redundant_words {

extern const kit::RuleRow kAmInTheMorning;
extern const kit::RuleRow kMoreBetter;
extern const kit::RuleRow kOverPlus;
extern const kit::RuleRow kRedundantAcronyms;
extern const kit::RuleRow kQuiteQuiet;

}  // namespace lexoran_core::linting::redundant_words
