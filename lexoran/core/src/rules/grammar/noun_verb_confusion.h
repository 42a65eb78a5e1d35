// The noun of a noun/verb pair written for the verb ("I advice you", "to breath the air") and the
// verb for the noun ("good advise"), with "affect" and "effect" each caught in the other's place.
#pragma once

#include <memory>

#include "linting/linter.h"

namespace lexoran_core::linting::noun_verb_confusion {

// The four sub-rules merged: the noun for the verb, "effect" for "affect" and back, then the verb
// for the noun.
std::unique_ptr<Linter> noun_verb_confusion();

}  // namespace lexoran_core::linting::noun_verb_confusion
