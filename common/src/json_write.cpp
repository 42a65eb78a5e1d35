// Compact JSON text through nlohmann-json.
#include "common/json_write.h"

namespace common::json {

std::string dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace common::json
