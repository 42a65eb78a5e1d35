// Phrases whose usual form depends on the dialect: "in" or "on the cards", "out" or "out of the
// window", "have" or "take a look", and "fav" or "fave" written out.
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::dialect_phrases {

// Each reads the dialect of its rule arguments.
extern const kit::RuleRow kInOnTheCards;
extern const kit::RuleRow kOutOfTheWindow;
extern const kit::RuleRow kHaveTakeALook;
extern const kit::RuleRow kExpandFavourite;

}  // namespace lexoran_core::linting::dialect_phrases
