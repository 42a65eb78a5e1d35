// The switches that tune the deep check's prompts and natural pass while they are being worked
// on. Only a build made with -DQUILLMORE_TUNING=ON reads them from the environment, so that a
// stray variable in a learner's session never changes what the learner is told.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillmore_engine::tuning {

// A switch's value by name, or none.
using Lookup = std::function<std::optional<std::string>(std::string_view name)>;

// This build's switches: in a tuning build the environment variable's value when it is UTF-8,
// in any other build none.
std::optional<std::string> switch_value(std::string_view name);

}  // namespace quillmore_engine::tuning
