// Compounds whose meaning changes with their spacing: the adjective "everyday" and the adverb
// "every day", and the idiom "chicken-and-egg problem" rebuilt from its garbled forms.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kChickenAndEgg;
extern const kit::RuleRow kEveryday;

}  // namespace lexoran_core::linting::word_choice
