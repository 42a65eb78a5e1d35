// One word written for another that looks or sounds like it, where the context makes the
// confusion certain: "regiment" for "regimen", "response" for "respond", "rogue" and "rouge",
// "safe" and "save", and "somethings" for "something's".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kRegimenRegiment;
extern const kit::RuleRow kRespond;
extern const kit::RuleRow kRogueRouge;
extern const kit::RuleRow kSafeToSave;
extern const kit::RuleRow kSaveToSafe;
extern const kit::RuleRow kSomethingIs;

}  // namespace lexoran_core::linting::word_choice
