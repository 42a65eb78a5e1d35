// Names of the universal part-of-speech tags.
#include "upos.h"

#include "common/json.h"

namespace lexoran_pos_utils {

// The match is exact, including case. UPOS_NAMES and ALL_UPOS must keep the same order, because an
// index found in one is used in the other.
std::optional<UPOS> upos_from_name(std::string_view text) {
    for (std::size_t i = 0; i < UPOS_COUNT; ++i) {
        if (UPOS_NAMES[i] == text) return ALL_UPOS[i];
    }
    return std::nullopt;
}

void read_value(common::json::Reader& reader, UPOS& out) {
    // When no variant is read, out keeps its earlier value.
    if (auto index = common::json::read_variant(reader, "UPOS", UPOS_NAMES)) out = ALL_UPOS[*index];
}

}  // namespace lexoran_pos_utils
