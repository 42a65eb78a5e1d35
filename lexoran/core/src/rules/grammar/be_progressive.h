// Be and the progressive: "have" where "be" forms a progressive ("I have going"), and a second
// form of "be" right after the first ("it is is").
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::be_progressive {

extern const kit::RuleRow kProgressiveNeedsBe;
extern const kit::RuleRow kSingleBe;

}  // namespace lexoran_core::linting::be_progressive
