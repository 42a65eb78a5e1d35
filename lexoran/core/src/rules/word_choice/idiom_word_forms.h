// Idioms with the right words in the wrong form: a closed word written as two ("a jar",
// "a kimbo"), a wrong number ("bare bone", "by the books", "call it quit"), a blend of two
// idioms ("better off served") or a wrong preposition with a possessive ("by my own").
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kAjar;
extern const kit::RuleRow kAkimbo;
extern const kit::RuleRow kBareBones;
extern const kit::RuleRow kBetterOffServed;
extern const kit::RuleRow kByOnesOwn;
extern const kit::RuleRow kByTheBook;
extern const kit::RuleRow kCallItQuits;

}  // namespace lexoran_core::linting::word_choice
