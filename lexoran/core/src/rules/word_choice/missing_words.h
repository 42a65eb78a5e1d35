// The shape of a set phrase: a missing small word ("for the nth time", "have a hard time", "in
// favour of doing"), two words that belong together ("handful", "hereby"), or the wrong form
// of a word ("a friend of mine", "go missing", "how does it compare").
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kForTheNthTime;
extern const kit::RuleRow kFriendOfMe;
extern const kit::RuleRow kGoMissing;
extern const kit::RuleRow kHandful;
extern const kit::RuleRow kHaveAHardTime;  // takes the dialect
extern const kit::RuleRow kHereby;
extern const kit::RuleRow kHowDoesCompared;
extern const kit::RuleRow kInFavourOfDoing;

}  // namespace lexoran_core::linting::word_choice
