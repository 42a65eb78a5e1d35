// The closed-compound rule set: words that must be written closed but were split by a space or
// a hyphen ("any body", "worth-while"). Each rule is named after its closed word with a capital.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "linting/lint_group.h"
#include "linting/rule_examples.h"

namespace lexoran_core::linting::closed_compounds {

// A rule name and its open spellings (one or two; an unused place is empty). The closed word is
// the name with its first letter in lower case. An open spelling followed by a word of
// `not_before`, or with `not_before_noun` by a word tagged as a noun (with no determiner
// before the spelling), or right after the words of `not_after`, is correct English and is left
// alone. Every row carries its own examples, and allowed sentences where the open spelling has a
// correct use (an unused place is empty).
struct ClosedCompound {
    std::string_view name;
    std::array<std::string_view, 2> variants;
    std::span<const std::string_view> not_before = {};
    bool not_before_noun = false;
    std::span<const std::string_view> not_after = {};
    std::array<RuleExample, 2> examples = {};
    std::array<std::string_view, 2> allows = {};
};

std::span<const ClosedCompound> table();

// Every rule of the table as a plain rule under its name, each on.
LintGroup lint_group();

// The key of the curated configuration group that lists every rule of the table.
inline constexpr std::string_view kConfigGroup = "closed_compounds";

}  // namespace lexoran_core::linting::closed_compounds
