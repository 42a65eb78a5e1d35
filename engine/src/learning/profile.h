// The learner profile the app shows: the store's rows with the clarity block and the focus list.
#pragma once

#include "protocol/result.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace quillmore_engine::store {
class Store;
}

namespace quillmore_engine::practice {

// The store's profile rows, "clarity" (null when there is nothing to say) and "focus", where the
// clarity categories count as one "clarity" row; "categories" keeps them.
Result<nlohmann::json> learner_profile(store::Store& store, std::int64_t now);

}  // namespace quillmore_engine::practice
