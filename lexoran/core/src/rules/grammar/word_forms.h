// The written form of single words and a few fixed pairs: regular endings on irregular words
// ("childs", "goed", "gooder"), letter case that differs from the dictionary's spelling,
// summary and summery, "said the the", "miss spell", "close nit" and "show case".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_forms {

extern const kit::RuleRow kRegularIrregulars;
extern const kit::RuleRow kOrthographicConsistency;
extern const kit::RuleRow kSummarySummery;
extern const kit::RuleRow kTheTheToThatThe;
extern const kit::RuleRow kMisspell;
extern const kit::RuleRow kCloseTightKnit;
extern const kit::RuleRow kShowCase;

}  // namespace lexoran_core::linting::word_forms
