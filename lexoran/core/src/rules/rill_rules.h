// The rule-language rule set: every embedded rule text compiled into one lint group, the
// members of each sub-group gathered into a group of their own that runs as one rule under the
// sub-group's name.
#pragma once

#include <span>
#include <string_view>

#include "linting/lint_group.h"

namespace lexoran_core::linting::rill_rules {

// One embedded rule text: the configuration group it is listed in (its folder), its sub-group
// (empty at the top level), its name and its text.
struct RuleText {
    std::string_view config_group;
    std::string_view group;
    std::string_view name;
    std::span<const std::byte> (*text)();
};

// Every embedded rule text: the top-level rules, then the sub-groups' members, each part in
// byte order of its names.
std::span<const RuleText> rule_texts();

// The rules of every text, each on, with the sub-groups as single rules.
LintGroup lint_group();

// Compiles the text and registers it under the name, as a sentence rule when its scope is the
// sentence and as a chunk rule otherwise; a name already taken keeps its rule (and goes on the
// group's duplicate list). A text that does not compile stops the program.
void add_rill_linter(LintGroup& group, std::string_view name, std::string_view source);

}  // namespace lexoran_core::linting::rill_rules
