// A seeded, non-cryptographic 64-bit hash. For a given seed and the same sequence of writes it
// gives the same value in every run and on every platform (bytes are read little-endian), so it
// can key what must stay equal between runs (word identities) as well as hash tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

class Hasher {
public:
    explicit Hasher(std::uint64_t seed) : state_(seed ^ kSeedMix) {}

    // The value depends on each write and its order; write_u32(x) and write_u64(x) feed the
    // same, and write_bytes() also feeds the length, so two texts never run together.
    // Inline: every word id and hashed key goes through here.
    void write_u64(std::uint64_t value) {
        __extension__ typedef unsigned __int128 Wide;
        const Wide product = static_cast<Wide>(state_ ^ value) * kMultiplier;
        state_ = static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
    }
    void write_u32(std::uint32_t value) { write_u64(value); }
    void write_u8(std::uint8_t value) { write_u64(value); }
    void write_bytes(std::string_view bytes);
    // The character count, then each character as a 32-bit value.
    void write_chars(std::u32string_view chars);

    std::uint64_t finish() const;

private:
    static constexpr std::uint64_t kSeedMix = 0x243F6A8885A308D3;
    static constexpr std::uint64_t kMultiplier = 0x5851F42D4C957F2D;
    std::uint64_t state_;
};

// One-shot forms.
std::uint64_t hash_bytes(std::uint64_t seed, std::string_view bytes);
std::uint64_t hash_chars(std::uint64_t seed, std::u32string_view chars);

// A fresh seed from the system's random source, for hash tables that should not share an order.
std::uint64_t random_seed();

// Stands in for std::hash in unordered containers of strings, character strings and integers.
struct SeededHash {
    using is_transparent = void;

    std::uint64_t seed = 0x9E3779B97F4A7C15;

    std::size_t operator()(std::string_view bytes) const { return hash_bytes(seed, bytes); }
    std::size_t operator()(std::u32string_view chars) const { return hash_chars(seed, chars); }
    std::size_t operator()(std::uint64_t value) const {
        Hasher hasher(seed);
        hasher.write_u64(value);
        return hasher.finish();
    }
};

}  // namespace common
