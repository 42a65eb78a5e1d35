// UPOS names in JSON, compared exactly; other names list the permitted ones.
#include "upos_json.h"

namespace lexoran_pos_utils {

void read_value(common::json::Reader& reader, UPOS& out) {
    if (auto index = common::json::read_variant(reader, "UPOS", UPOS_NAMES)) out = ALL_UPOS[*index];
}

}  // namespace lexoran_pos_utils
