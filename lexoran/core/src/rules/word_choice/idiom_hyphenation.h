// Fixed expressions repaired: a missing article ("such a shame"), the wrong preposition ("take
// pride in"), a missing word ("the last few days"), a wrong or misplaced particle ("throw the
// baby out with the bathwater"), wrong verb forms ("welcomed with open arms"), hyphens where
// none belong ("vice versa") and hyphens a compound modifier needs ("soon-to-be").
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kSoonToBe;
extern const kit::RuleRow kSuchShame;
extern const kit::RuleRow kTakePrideIn;
extern const kit::RuleRow kTheLastDays;
extern const kit::RuleRow kThrowBabyWithBathwater;
extern const kit::RuleRow kViceVersa;
extern const kit::RuleRow kWithOpenArms;

}  // namespace lexoran_core::linting::word_choice
