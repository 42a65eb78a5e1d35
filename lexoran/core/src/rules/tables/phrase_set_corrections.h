// The phrase-correction rule set: one phrase-set rule per embedded table
// (data/rules/phrases/GROUP/NAME.json, in the folder of its configuration group), each on.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "linting/lint_group.h"
#include "linting/map_phrase_set_linter.h"
#include "linting/rule_examples.h"

namespace lexoran_core::linting::phrase_set_corrections {

// One rule, with its phrases in the borrowed form the rule takes. Either `pairs` (one-to-one) or
// `entries` (many-to-many) is empty.
struct PhraseSetRule {
    std::string name;
    std::optional<LintKind> kind;
    std::string message;
    std::string description;
    std::vector<MapPhraseSetLinter::Pair> pairs;
    std::vector<MapPhraseSetLinter::Entry> entries;
    std::span<const StoredRuleExample> examples;
    std::span<const std::string> allows;
    // The key of the configuration group that lists it: its folder.
    std::string_view config_group = {};
};

// Every embedded table, in stored order; read once per process, a defect in one stops the program.
std::span<const PhraseSetRule> table();

// Every rule of the table as a chunk rule under its name, each on.
LintGroup lint_group();

}  // namespace lexoran_core::linting::phrase_set_corrections
