// The small word after a verb or preposition: one that does not belong ("call them as",
// "crave for", "fell ten feet below") or the wrong one ("cure against", "except of").
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kCallThem;
extern const kit::RuleRow kCraveFor;
extern const kit::RuleRow kCureFor;
extern const kit::RuleRow kExceptOf;
extern const kit::RuleRow kFallBelow;

}  // namespace lexoran_core::linting::word_choice
