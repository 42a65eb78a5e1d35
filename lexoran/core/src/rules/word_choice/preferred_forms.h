// Preferred forms: the hyphens of "out-of-date", "right-click" and "roller-skated", "first"
// with verbs that already mean a first time, oxymorons, and the user's chosen past forms of
// "plead" and "sneak".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kOutOfDate;
extern const kit::RuleRow kOxymorons;
extern const kit::RuleRow kPreferPleaded;
extern const kit::RuleRow kPreferPled;
extern const kit::RuleRow kPreferSneaked;
extern const kit::RuleRow kPreferSnuck;
extern const kit::RuleRow kRedundantFirsts;
extern const kit::RuleRow kRightClick;
extern const kit::RuleRow kRollerSkated;

}  // namespace lexoran_core::linting::word_choice
