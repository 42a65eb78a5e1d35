// One spelling candidate of a fuzzy lookup; it borrows from the dictionary that made it.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/dict_word_metadata.h"

namespace lexoran_core::spell {

struct FuzzyMatchResult {
    std::u32string_view word;        // the dictionary's canonical spelling
    std::uint8_t edit_distance = 0;  // never 0 in a result list
    const DictWordMetadata* metadata = nullptr;  // never null in a result list
};

}  // namespace lexoran_core::spell
