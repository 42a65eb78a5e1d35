// Writing JSON text: compact (no spaces), object keys in ascending byte order, and never an
// exception for text that is not valid UTF-8.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace common::json {

// The one-line text of a value. Objects must be nlohmann::json (not ordered_json), whose
// std::map keeps keys in ascending byte order whatever order they were added in. Bytes of a
// string that are not valid UTF-8 are written as U+FFFD.
std::string dump(const nlohmann::json& value);

}  // namespace common::json
