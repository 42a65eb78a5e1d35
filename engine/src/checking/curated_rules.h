// The grammar library's curated rule set as the rule checker's rule group: each text is parsed
// and annotated over the shared dictionary, and the lints of every enabled rule are taken in
// rule-name order.
#pragma once

#include <memory>

#include "checking/rules.h"

namespace quillmore_engine::rules {

// Builds the curated rule set (the slow step of start-up). The group serves one thread.
std::unique_ptr<RuleGroup> curated_rule_group();

}  // namespace quillmore_engine::rules
