// Fixed expressions with one word wrong: "take care about", "written on Python", "on my own
// accord", "try his hands at", "went pass", "ate a pill", "from the naked eye", "for same
// reason", "one in the same", "try out your luck", "filled to the brim of".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::fixed_expressions {

extern const kit::RuleRow kTakeCareOf;
extern const kit::RuleRow kCodeInWriteIn;
extern const kit::RuleRow kOnesOwnAccord;
extern const kit::RuleRow kTryOnesHandAt;
extern const kit::RuleRow kGetPassGoPass;
extern const kit::RuleRow kTakeMedicine;
extern const kit::RuleRow kNakedEye;
extern const kit::RuleRow kForSameReason;
extern const kit::RuleRow kOneAndTheSame;
extern const kit::RuleRow kTryOnesLuck;
extern const kit::RuleRow kFullToTheBrim;

}  // namespace lexoran_core::linting::fixed_expressions
