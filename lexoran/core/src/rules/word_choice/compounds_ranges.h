// How the parts of a compound or a range are joined: a closed compound split in two ("like
// wise", "no body"), a compound adjective without its hyphen ("left hand side"), "off-limit"
// for "off-limits", and a hyphen where a numeric range wants an en dash.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kLeftRightHand;
extern const kit::RuleRow kLikewise;
extern const kit::RuleRow kNobody;
extern const kit::RuleRow kNumericRangeEnDash;
extern const kit::RuleRow kOffLimits;

}  // namespace lexoran_core::linting::word_choice
