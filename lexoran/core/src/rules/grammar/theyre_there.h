// "they're", "their" and "there", "their's" for "there's", and "were" and "where".
#pragma once

#include <memory>

#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::theyre_there {

// "over they're" for "over there", and "they’re" (typographic) before a word usually owned.
std::unique_ptr<Linter> theyre_confusions();
extern const kit::RuleRow kTheres;
extern const kit::RuleRow kThereOwn;
// Matched sentence by sentence: a "where" must open its sentence.
extern const kit::RuleRow kWereWhere;

}  // namespace lexoran_core::linting::theyre_there
