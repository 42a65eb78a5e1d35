// Names of the universal part-of-speech tags.
#include "upos.h"

namespace lexoran_pos_utils {

std::optional<UPOS> upos_from_name(std::string_view text) {
    for (std::size_t i = 0; i < UPOS_COUNT; ++i) {
        if (UPOS_NAMES[i] == text) return ALL_UPOS[i];
    }
    return std::nullopt;
}

}  // namespace lexoran_pos_utils
