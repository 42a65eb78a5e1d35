// Word identities: normalise, lower-case, hash the length and then every code point.
#include "spell/word_id.h"

#include "char_string.h"

namespace lexoran_core::spell {
namespace {

// A fixed-seed mix (splitmix64 finaliser), so ids are equal in every run.
class Hasher {
public:
    void write(std::uint64_t value) { state_ = mix(state_ ^ (value + 0x9E3779B97F4A7C15ULL)); }
    std::uint64_t finish() const { return mix(state_); }

private:
    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint64_t state_ = 0x243F6A8885A308D3ULL;
};

}  // namespace

WordId WordId::from_word_chars(std::u32string_view chars) {
    const CharsCow plain = normalized(chars);
    const CharsCow lower = to_lower(plain.view());
    const std::u32string_view folded = lower.view();
    Hasher hasher;
    hasher.write(folded.size());
    for (char32_t c : folded) hasher.write(std::uint32_t(c));
    return WordId{hasher.finish()};
}

}  // namespace lexoran_core::spell
