// The form or order of words around a fixed phrase: "it looks like that he", "less worse",
// "look one's nose down", "looking forward to meet", "not longer", "no longer he is".
#pragma once

#include <string>
#include <string_view>

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kItLooksLikeThat;
extern const kit::RuleRow kLessWorse;
extern const kit::RuleRow kLookDownOnesNose;
extern const kit::RuleRow kLookingForwardTo;
extern const kit::RuleRow kNoLonger;
extern const kit::RuleRow kNoLongerPronoun;

// The -ing form of a verb in its base form, in the letters written: "make" gives "making",
// "see" "seeing", "die" "dying", "stop" "stopping".
std::u32string gerund(std::u32string_view verb);

}  // namespace lexoran_core::linting::word_choice
