// Reading the tagger table: {"base": {"mapping": {word: tag}}, "patches": [patch, ...]}, where
// every record may also be an array of its fields and a criteria is {"Variant": {fields}}.
#pragma once

#include <optional>
#include <string_view>

#include "common/json.h"
#include "tagger/brill_tagger.h"

namespace lexoran_pos_utils {

void read_value(common::json::Reader& reader, FreqDict& out);
void read_value(common::json::Reader& reader, PatchCriteria& out);
void read_value(common::json::Reader& reader, Patch& out);
void read_value(common::json::Reader& reader, BrillTagger& out);

// The whole text as one tagger; the reader's fault when it does not decode.
std::optional<common::json::Error> read_tagger_table(std::string_view text, BrillTagger& out);

}  // namespace lexoran_pos_utils
