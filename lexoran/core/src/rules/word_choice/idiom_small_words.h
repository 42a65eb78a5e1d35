// Idioms with one small word wrong or missing: a wrong preposition ("accused for", "arrive to",
// "on accident"), a missing article or preposition ("have ways to go", "as how"), a missing
// "be" ("will not allowed to") or a missing subject ("allows to build").
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kAWaysToGo;
extern const kit::RuleRow kAccuseOf;
extern const kit::RuleRow kAllowTo;
extern const kit::RuleRow kArriveTo;
extern const kit::RuleRow kAsHow;
extern const kit::RuleRow kBeAllowed;
extern const kit::RuleRow kByAccident;

}  // namespace lexoran_core::linting::word_choice
