// A word in the wrong slot of a verb phrase: "want" that disagrees with its pronoun ("he want"),
// a noun after "need to", "complain" used as a noun, and "fro" written for "for".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::nouns_as_verbs {

extern const kit::RuleRow kNominalWants;
extern const kit::RuleRow kNeedToNoun;
extern const kit::RuleRow kComplainAsNoun;
extern const kit::RuleRow kForNoun;

}  // namespace lexoran_core::linting::nouns_as_verbs
