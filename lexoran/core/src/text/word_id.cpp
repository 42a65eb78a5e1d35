// Word identities: normalise, lower-case, hash the length and then every code point.
#include "text/word_id.h"

#include <algorithm>

#include "common/hash.h"
#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core::spell {
namespace {

// Fixed, so a word has the same id in every run.
constexpr std::uint64_t WORD_ID_SEED = 0x57AB1E1D0F0A11ED;

}  // namespace

WordId WordId::from_word_chars(std::u32string_view chars) {
    common::Hasher hasher(WORD_ID_SEED);
    // ASCII text has nothing to normalise and lowers by A to Z alone.
    if (std::all_of(chars.begin(), chars.end(), [](char32_t c) { return c < 0x80; })) {
        hasher.write_u64(chars.size());
        for (char32_t c : chars) hasher.write_u32(std::uint32_t(ascii_lower(c)));
        return WordId{hasher.finish()};
    }
    const CharsCow plain = normalized(chars);
    const CharsCow lower = to_lower(plain.view());
    hasher.write_chars(lower.view());
    return WordId{hasher.finish()};
}

}  // namespace lexoran_core::spell
