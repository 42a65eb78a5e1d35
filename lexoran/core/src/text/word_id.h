// A word's identity: a 64-bit hash of its characters after typographic normalisation and
// lower-casing, equal in every run. Spellings that differ only in letter case or in dash,
// quote and apostrophe variants share one id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace common::json {
class Reader;
}

namespace lexoran_core::spell {

struct WordId {
    std::uint64_t hash = 0;

    static WordId from_word_chars(std::u32string_view chars);

    bool operator==(const WordId&) const = default;
};

// Reads {"hash": n} or [n].
void read_value(common::json::Reader& reader, WordId& out);

}  // namespace lexoran_core::spell

// The id is already a hash; maps keyed by it use it as is.
template <>
struct std::hash<lexoran_core::spell::WordId> {
    std::size_t operator()(lexoran_core::spell::WordId id) const noexcept { return std::size_t(id.hash); }
};
