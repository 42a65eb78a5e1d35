// One wrong word in a collocation, replaced in the same form: "deny an offer" (decline),
// "dig under the hood" (look), "do a mistake" (make), "have you every" (ever).
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kDenyOffer;
extern const kit::RuleRow kDigUnderTheHood;
extern const kit::RuleRow kDoMistake;
extern const kit::RuleRow kEverEvery;

}  // namespace lexoran_core::linting::word_choice
