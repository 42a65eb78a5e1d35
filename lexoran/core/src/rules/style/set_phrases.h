// Set phrases written in a wrong form: "for all intensive purposes", "it amounts for", "and the
// likes", "back in the days", "behind the scene", "despite of", "go so far to say", and the
// older "another think coming" (off unless chosen).
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::set_phrases {

extern const kit::RuleRow kAllIntentsAndPurposes;
extern const kit::RuleRow kAmountsFor;
extern const kit::RuleRow kAndTheLike;
extern const kit::RuleRow kAnotherThinkComing;
extern const kit::RuleRow kBackInTheDay;
extern const kit::RuleRow kBehindTheScenes;
extern const kit::RuleRow kDespiteOf;
extern const kit::RuleRow kGoSoFarAsTo;

}  // namespace lexoran_core::linting::set_phrases
