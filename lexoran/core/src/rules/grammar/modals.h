// Modal verbs: "of" for "have" ("could of"), "seen" for "seem", a missing "be" ("will ready"),
// two modals in a row, "out to be" for "ought to be", "would have" after "if" for "had", and
// "would have never" for "never would have".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::modals {

extern const kit::RuleRow kModalOf;
extern const kit::RuleRow kModalSeem;
extern const kit::RuleRow kModalBeAdjective;
extern const kit::RuleRow kDoubleModal;
extern const kit::RuleRow kOughtToBe;
extern const kit::RuleRow kIfWouldve;
extern const kit::RuleRow kWouldNeverHave;

}  // namespace lexoran_core::linting::modals
