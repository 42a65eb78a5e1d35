// Set idioms written with a wrong word: the nail on the head, shooting oneself in the foot, all
// hell breaking loose, another thing coming, going to war, a claim to fame, throwing away and
// the point of something.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::idioms {

extern const kit::RuleRow kNailOnTheHead;
extern const kit::RuleRow kShootOneselfInTheFoot;
extern const kit::RuleRow kAllHellBreakLoose;
extern const kit::RuleRow kAnotherThingComing;
extern const kit::RuleRow kGoToWar;
extern const kit::RuleRow kClaimToFame;
extern const kit::RuleRow kThrowAway;
extern const kit::RuleRow kThePointFor;

}  // namespace lexoran_core::linting::idioms
