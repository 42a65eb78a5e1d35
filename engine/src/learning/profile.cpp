// The learner profile: the store's rows folded with the clarity block.
#include "learning/profile.h"

#include "learning/clarity.h"
#include "learning/practice.h"
#include "store/store.h"

#include <utility>

namespace quillmore_engine::practice {

// Adds the clarity block and the focus list to the store's profile, and returns the first error if
// either read fails. The focus is computed before the block is moved into the profile, because the
// move empties its source.
Result<nlohmann::json> learner_profile(store::Store& store, std::int64_t now) {
    auto profile = store.profile(now);
    if (!profile) return profile.error();
    auto clarity_block = clarity::profile(store, now);
    if (!clarity_block) return clarity_block.error();
    (*profile)["focus"] = focus_areas(clarity::merge_categories((*profile)["categories"], *clarity_block));
    (*profile)["clarity"] = std::move(*clarity_block);
    return profile;
}

}  // namespace quillmore_engine::practice
