// Set phrases written with a word that sounds like the right one: "cache 22", "cautionary
// tail", "seize to exist", "change of tact", "choke full", "very confidant".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kCatch22;
extern const kit::RuleRow kCautionaryTale;
extern const kit::RuleRow kCeaseTo;
extern const kit::RuleRow kChangeTack;
extern const kit::RuleRow kChockFull;
extern const kit::RuleRow kConfident;

}  // namespace lexoran_core::linting::word_choice
