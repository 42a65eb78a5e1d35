// Embedded data files come as bytes; most of them are text.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace common {

// The same bytes seen as characters, without a copy.
inline std::string_view as_text(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace common
