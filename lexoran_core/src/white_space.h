// Trimming the Unicode White_Space characters from UTF-8 text (data files and flag texts).
#pragma once

#include <string_view>

namespace lexoran_core {

std::string_view trim_white_space(std::string_view text);
std::string_view trim_white_space_end(std::string_view text);

}  // namespace lexoran_core
