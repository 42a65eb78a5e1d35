// Possessives: a plural noun meant as a possessive ("the dogs bone"), "you" for "your", "someone
// elses", and "the" together with a possessive determiner.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::possessives {

// Reads the dictionary of its rule arguments.
extern const kit::RuleRow kPossessiveNoun;
extern const kit::RuleRow kPossessiveYour;
extern const kit::RuleRow kElsePossessive;
extern const kit::RuleRow kTheMy;

}  // namespace lexoran_core::linting::possessives
