// A table rule's own sentences, kept with its row: examples, each a sentence with the fault and
// the same sentence once the rule's first suggestions are applied until it finds nothing more,
// and allowed sentences, on which the rule must find nothing. The rule-example test runs them all.
#pragma once

#include <string>
#include <string_view>

#include "common/json.h"

namespace lexoran_core::linting {

struct RuleExample {
    std::string_view text;
    std::string_view corrected;
};

// An example as a JSON table stores it: [text, corrected].
struct StoredRuleExample {
    std::string text;
    std::string corrected;
};

void read_value(common::json::Reader& reader, StoredRuleExample& out);

}  // namespace lexoran_core::linting
