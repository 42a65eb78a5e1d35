// The small word inside a fixed phrase: a wrong preposition ("jealous from", "means a lot for",
// "nail on the coffin", "no match to", "in the third floor"), a wrong article ("jump a gun"),
// or a missing or superfluous "a" ("long time ago", "it's little known fact").
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kJealousOf;
extern const kit::RuleRow kJumpTheGun;
extern const kit::RuleRow kLittleKnown;
extern const kit::RuleRow kLongTimeAgo;
extern const kit::RuleRow kMeansALotTo;
extern const kit::RuleRow kNailInCoffin;
extern const kit::RuleRow kNoMatchFor;
extern const kit::RuleRow kOnFloor;

}  // namespace lexoran_core::linting::word_choice
