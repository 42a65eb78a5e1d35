// A word written for a similar-looking or similar-sounding one inside a set phrase: "fell" for
// "feel", "kid" for "kit", "foul" for "fowl", "fee" for "free", "halo" for "hello", "hope" and
// "hop" both ways, and "flesh out" mixed up with "full fledged".
#pragma once

#include <memory>

#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kFeelFell;
extern const kit::RuleRow kFirstAidKit;
extern const kit::RuleRow kFishNorFowl;
extern const kit::RuleRow kFleshOutVsFullFledged;
extern const kit::RuleRow kFreePredicate;
extern const kit::RuleRow kHelloGreeting;
// The sub-rules of HopHope, run in this order and reduced by remove_overlaps.
extern const kit::RuleRow kToHop;
extern const kit::RuleRow kToHope;

std::unique_ptr<Linter> hop_hope();

}  // namespace lexoran_core::linting::word_choice
