// Trimming the Unicode White_Space characters from UTF-8 text: data files, flag texts, request
// fields and model answers. Bytes that are not UTF-8 are never trimmed.
#pragma once

#include <string_view>

namespace common {

std::string_view trim_white_space(std::string_view text);
std::string_view trim_white_space_end(std::string_view text);

}  // namespace common
