// The small word of a set phrase after an adjective or verb: "fascinated by", "good at",
// "interested in", "implement in", "in stock", and the particles of "far be it from" and
// "go to sleep".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kFarBeIt;
extern const kit::RuleRow kFascinatedBy;
extern const kit::RuleRow kGoToSleep;
extern const kit::RuleRow kGoodAt;
extern const kit::RuleRow kImplementIn;
extern const kit::RuleRow kInStock;
extern const kit::RuleRow kInterestedIn;

}  // namespace lexoran_core::linting::word_choice
