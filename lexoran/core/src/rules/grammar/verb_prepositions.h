// Verbs and adjectives with a wrong, missing or superfluous preposition: "ask to us", "aspire
// for", "obsessed about", "thrive off of", "interested science", "take a look to", "the reason
// of leaving", "unsure to what".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::verb_prepositions {

extern const kit::RuleRow kAskNoPreposition;
// Matched sentence by sentence.
extern const kit::RuleRow kAspireTo;
extern const kit::RuleRow kObsessPreposition;
extern const kit::RuleRow kThriveOn;
extern const kit::RuleRow kMissingPreposition;
extern const kit::RuleRow kTakeALookTo;
extern const kit::RuleRow kReasonForDoing;
extern const kit::RuleRow kAsToInterrogative;

}  // namespace lexoran_core::linting::verb_prepositions
