// Words of one variety of English used in another ("lorry" in American English), and the rare
// word "touristic".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::dialect_tables {

// Reads the dialect of its rule arguments.
extern const kit::RuleRow kRegionalisms;
extern const kit::RuleRow kTouristic;

}  // namespace lexoran_core::linting::dialect_tables
