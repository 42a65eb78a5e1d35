// The curated configuration, the default state of every rule: the embedded groups with their
// exceptions, and the rules, each of which says which group lists it (a rule text or phrase table
// by its folder, a table family by its key, a hand-written rule by its row).
#pragma once

#include <vector>

#include "linting/structured_config.h"

namespace lexoran_core::linting::curated_config {

// Every rule of the curated set with the key of its group, a sub-group once.
std::vector<CuratedMember> members();

// The curated configuration in the readable form, read once per process; a defect in it stops
// the program.
const HumanReadableStructuredConfig& readable();

// The same in the form a configuration is flattened from.
const StructuredConfig& structured();

}  // namespace lexoran_core::linting::curated_config
