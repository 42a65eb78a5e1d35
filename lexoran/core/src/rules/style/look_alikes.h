// A word written for a near look-alike: a stray "the" before a question word, "theses" for
// "these", "thing" for "think", "though" for "thought", "where as" for "whereas", and the idiom
// "vicious circle" with its variants, each of three rules enforcing one preferred noun.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::look_alikes {

extern const kit::RuleRow kTheHowWhy;
extern const kit::RuleRow kThesesThese;
extern const kit::RuleRow kThingThink;
extern const kit::RuleRow kThoughThought;
extern const kit::RuleRow kWhereas;
extern const kit::RuleRow kViciousCircle;
extern const kit::RuleRow kViciousCycle;
extern const kit::RuleRow kViciousCircleOrCycle;

}  // namespace lexoran_core::linting::look_alikes
