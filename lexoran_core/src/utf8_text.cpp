// Lossy UTF-8 decoding over the shared strict decoder.
#include "utf8_text.h"

#include "common/utf8.h"

namespace lexoran_core {

char32_t next_utf8_lossy(std::string_view text, std::size_t& i) {
    // The text is read at i before any check, so i must be below its size. The cast matters where
    // char is signed: byte 0xC3 would be negative and pass as ASCII.
    if (auto b = static_cast<unsigned char>(text[i]); b < 0x80) {
        ++i;
        return b;
    }
    std::size_t start = i;
    if (auto c = common::utf8::decode_next(text, i)) return *c;
    if (i == start) ++i;
    return 0xFFFD;
}

std::u32string decode_utf8_lossy(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(next_utf8_lossy(text, i));
    return out;
}

}  // namespace lexoran_core
