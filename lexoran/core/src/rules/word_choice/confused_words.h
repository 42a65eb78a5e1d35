// Words confused by class, by a dictionary lookup or by a fixed table: "bough" for "bought",
// "brandish" for "brand", "barely" with an un- adjective, non-standard bike names, and
// offensive words with their masked forms and euphemisms.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kAnalogAcousticBike;  // takes the dialect
extern const kit::RuleRow kAvoidCurses;
extern const kit::RuleRow kBarelyUn;  // takes the dictionary
extern const kit::RuleRow kBought;
extern const kit::RuleRow kBrandBrandish;

}  // namespace lexoran_core::linting::word_choice
