// "its" and "it's": the possessive written where the contraction is meant ("Its a shame", "I
// think its Paris") and the contraction written for the possessive ("wagged it's tail").
#pragma once

#include <memory>

#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting {

namespace its_rules {
// "its" before a verb, an article, a pronoun or a clause, and "its" before a proper noun after a
// verb of opinion, merged.
std::unique_ptr<Linter> its_contraction();
extern const kit::RuleRow kItsPossessive;
}  // namespace its_rules

}  // namespace lexoran_core::linting
