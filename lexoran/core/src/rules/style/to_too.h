// "to" and "too" mixed up ("It was to big.", "Me, to.", "I want too go.") and the doubled
// "to to".
#pragma once

#include <memory>

#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::to_too {

// The sub-rules of ToTwoToo, in the order it runs them.
extern const kit::RuleRow kToTooAdjectiveEnd;
extern const kit::RuleRow kToTooAdjectivePunct;
extern const kit::RuleRow kToTooAdverb;
extern const kit::RuleRow kToTooAdjVerbEdPunct;
extern const kit::RuleRow kToTooChunkStartComma;
extern const kit::RuleRow kToTooDegreeWords;
extern const kit::RuleRow kToTooPronounEnd;
extern const kit::RuleRow kToTooEos;
extern const kit::RuleRow kTooTo;

std::unique_ptr<Linter> to_two_too();

extern const kit::RuleRow kToTo;

}  // namespace lexoran_core::linting::to_too
