// Closed compound nouns written apart ("the bath room"), fixed two-word expressions written as
// one ("alot", "infact"), and phrasal verbs written as one noun ("you should backup").
#pragma once

#include <memory>

#include "text/dictionary.h"
#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::compound_nouns {

// The merged rule: the split pair after a determiner or adjective, before an auxiliary verb, and
// after a possessive, in that order.
std::unique_ptr<Linter> compound_nouns(std::shared_ptr<const spell::Dictionary> dictionary);

extern const kit::RuleRow kOpenCompounds;
extern const kit::RuleRow kPhrasalVerbAsCompoundNoun;

}  // namespace lexoran_core::linting::compound_nouns
