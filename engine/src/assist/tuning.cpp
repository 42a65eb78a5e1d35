// The tuning switches of a tuning build, read from the environment at each use.
#include "assist/tuning.h"

#include "common/utf8.h"

#include <cstdlib>

namespace quillmore_engine::tuning {

std::optional<std::string> switch_value([[maybe_unused]] std::string_view name) {
#ifdef QUILLMORE_TUNING
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || !common::utf8::is_valid(value)) return std::nullopt;
    return std::string(value);
#else
    return std::nullopt;
#endif
}

}  // namespace quillmore_engine::tuning
