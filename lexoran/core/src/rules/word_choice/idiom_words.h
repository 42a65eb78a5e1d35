// A wrong word inside an idiom: a wrong verb ("lead rise to"), a sound-alike or eggcorn ("leaving
// in drones", "a mixed bad", "no harm, no fowl", "of curse", "once a twice") or a wrong number
// ("the oldest trick in the books").
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kLeadRiseTo;
extern const kit::RuleRow kLeavingInDroves;
extern const kit::RuleRow kMixedBag;
extern const kit::RuleRow kNoHarmNoFoul;
extern const kit::RuleRow kOfCourse;
extern const kit::RuleRow kOldestInTheBook;
extern const kit::RuleRow kOnceOrTwice;

}  // namespace lexoran_core::linting::word_choice
