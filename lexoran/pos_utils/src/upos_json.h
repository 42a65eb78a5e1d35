// Reading a universal tag from JSON: its name as a string ("NOUN") or {"NOUN": null}.
#pragma once

#include "common/json.h"
#include "upos.h"

namespace lexoran_pos_utils {

void read_value(common::json::Reader& reader, UPOS& out);

}  // namespace lexoran_pos_utils
