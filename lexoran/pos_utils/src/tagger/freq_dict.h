// The tagger's base: each known word's most frequent tag.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "upos.h"

namespace lexoran_pos_utils {

struct FreqDict {
    std::unordered_map<std::string, UPOS> mapping;  // lower-case UTF-8 word to tag

    // The tag of the fully lower-cased word; nothing else is normalised.
    std::optional<UPOS> get(std::string_view word) const;
};

// Full Unicode lower-casing of UTF-8 text (The -> the, É -> é).
std::string lowercase_full(std::string_view word);

}  // namespace lexoran_pos_utils
