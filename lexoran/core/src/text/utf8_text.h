// Reading UTF-8 text into characters the way the grammar library takes any text: a malformed
// byte sequence becomes one U+FFFD, so every input has a character list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/utf8.h"

namespace lexoran_core {

inline std::u32string decode_utf8_lossy(std::string_view text) { return common::utf8::decode_lossy(text); }
// The character at byte `i`, moving `i` past it (past at least one byte); `i` must be below the
// text's size.
inline char32_t next_utf8_lossy(std::string_view text, std::size_t& i) {
    return common::utf8::decode_next_lossy(text, i);
}

}  // namespace lexoran_core
