// Words that repeat or wrongly intensify a meaning: stacked additive adverbs ("also too as
// well"), two adverbs of frequency side by side, "increasingly more", "self-" verbs with a
// reflexive pronoun, "very unique", "very less", "way to big" and "wide used".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::intensifiers {

extern const kit::RuleRow kRedundantAdditiveAdverbs;
// Matched within each sentence.
extern const kit::RuleRow kMultipleFrequencyAdverbs;
extern const kit::RuleRow kRedundantProgressiveComparative;
extern const kit::RuleRow kRedundantSelf;
extern const kit::RuleRow kVeryUnique;
extern const kit::RuleRow kVeryLess;
extern const kit::RuleRow kWayTooAdjective;
extern const kit::RuleRow kWidelyAccepted;

}  // namespace lexoran_core::linting::intensifiers
