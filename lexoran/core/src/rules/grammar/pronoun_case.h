// Pronoun case and order: "me and" opening a compound subject, "whom" as a subject, the pronoun
// before the modal after "nor", and pronouns left side by side after an edit.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::pronoun_case {

extern const kit::RuleRow kSubjectPronoun;
extern const kit::RuleRow kWhomSubjectOfVerb;
extern const kit::RuleRow kNorModalPronoun;
extern const kit::RuleRow kMultipleSequentialPronouns;

}  // namespace lexoran_core::linting::pronoun_case
