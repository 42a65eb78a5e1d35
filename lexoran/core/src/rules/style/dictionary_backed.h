// Rules whose suggestions exist only where the dictionary knows them: a past form after "did"
// ("did went", "didn't walked") and a prefix written apart from its word ("non profit").
#pragma once

#include <memory>

#include "text/dictionary.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::dictionary_backed {

// Both read the dictionary of their `RuleArgs`.
extern const kit::RuleRow kDidPast;
extern const kit::RuleRow kDisjointPrefixes;

}  // namespace lexoran_core::linting::dictionary_backed
