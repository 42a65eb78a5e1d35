// The number of a noun that a phrase fixes: the plural after "one of the" (one of the best
// reason) and the first noun of a compound that is pluralised (rules of thumb, not rule of thumbs).
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::one_of_the {

// Reads the dictionary given in the rule's arguments for the plural forms.
extern const kit::RuleRow kOneOfTheSingular;
extern const kit::RuleRow kPluralWrongWordOfPhrase;

}  // namespace lexoran_core::linting::one_of_the
