// "your" and "were" where "you're" and "we're" are meant, and "you're" where "your" is meant.
#pragma once

#include <memory>

#include "linting/linter.h"

namespace lexoran_core::linting::pronoun_contraction {

// ShouldContract and AvoidContraction, merged.
std::unique_ptr<Linter> pronoun_contraction();

}  // namespace lexoran_core::linting::pronoun_contraction
