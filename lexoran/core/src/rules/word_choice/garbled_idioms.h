// Idioms and collocations remembered by halves: the wrong article ("on a fence"), word class
// ("is pale in comparison"), preposition ("passionate for", "pay for the price"), sound-alike
// ("peaked my interest"), a missing preposition ("rise the ranks"), the wrong number or article
// ("run into a trouble") and an informal variant ("somewhat of a").
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kOnTheFence;
extern const kit::RuleRow kPaleByComparison;
extern const kit::RuleRow kPassionateAbout;
extern const kit::RuleRow kPayForPrice;
extern const kit::RuleRow kPiqueInterest;
extern const kit::RuleRow kRiseTheRanks;
extern const kit::RuleRow kRunIntoProblemsOrTrouble;
extern const kit::RuleRow kSomewhatSomething;

}  // namespace lexoran_core::linting::word_choice
