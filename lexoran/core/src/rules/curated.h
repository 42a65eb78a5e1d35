// The curated rule set: every rule of the library under its curated name, run by the curated
// configuration.
#pragma once

#include <memory>

#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"

namespace lexoran_core::linting {

LintGroup new_curated(std::shared_ptr<const spell::FstDictionary> dictionary);

}  // namespace lexoran_core::linting
