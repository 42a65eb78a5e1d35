// The seeded 64-bit hash: each write is folded in by a 64x64->128-bit multiply whose halves are
// xored, and the result is finished with an avalanche of shifts and multiplies.
#include "common/hash.h"

#include <random>

namespace common {

namespace {

std::uint64_t read_le(const char* bytes, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return value;
}

}  // namespace

void Hasher::write_bytes(std::string_view bytes) {
    write_u64(bytes.size());
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) write_u64(read_le(bytes.data() + i, 8));
    if (i < bytes.size()) write_u64(read_le(bytes.data() + i, bytes.size() - i));
}

void Hasher::write_chars(std::u32string_view chars) {
    write_u64(chars.size());
    for (char32_t c : chars) write_u32(static_cast<std::uint32_t>(c));
}

std::uint64_t Hasher::finish() const {
    std::uint64_t x = state_;
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCD;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53;
    x ^= x >> 33;
    return x;
}

std::uint64_t hash_bytes(std::uint64_t seed, std::string_view bytes) {
    Hasher hasher(seed);
    hasher.write_bytes(bytes);
    return hasher.finish();
}

std::uint64_t hash_chars(std::uint64_t seed, std::u32string_view chars) {
    Hasher hasher(seed);
    hasher.write_chars(chars);
    return hasher.finish();
}

std::uint64_t random_seed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace common
