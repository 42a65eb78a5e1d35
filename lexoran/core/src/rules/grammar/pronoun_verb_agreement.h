// A personal pronoun and the verb beside it agree in person and number: any verb (he go, they
// goes), the forms of "be" (they is), "I are", the shorthand "r" for "are", "Has we" and "new"
// written for "knew".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::pronoun_verb_agreement {

// Reads the dictionary given in the rule's arguments for the corrected forms.
extern const kit::RuleRow kPronounVerbAgreement;
extern const kit::RuleRow kPronounInflectionBe;
extern const kit::RuleRow kIAmAgreement;
extern const kit::RuleRow kPronounAre;
extern const kit::RuleRow kHavePronoun;
extern const kit::RuleRow kPronounKnew;

}  // namespace lexoran_core::linting::pronoun_verb_agreement
