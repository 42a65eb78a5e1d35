// Mass nouns counted: given a plural ending ("informations", "source codes") or put after an
// article, a number word or a counting quantifier ("an advice", "many luggage").
#pragma once

#include <memory>

#include "text/dictionary.h"
#include "linting/linter.h"

namespace lexoran_core::linting::mass_nouns {

// The plural and the counted mass noun, merged; the plural's lint wins where both flag a word.
std::unique_ptr<Linter> mass_nouns(std::shared_ptr<const spell::Dictionary> dictionary);

}  // namespace lexoran_core::linting::mass_nouns
