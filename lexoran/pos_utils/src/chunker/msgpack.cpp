// MessagePack decoding: one pass, bounds checked, nesting depth limited.
#include "chunker/msgpack.h"

#include <bit>
#include <cstring>

#include <fmt/format.h>

namespace lexoran_pos_utils::msgpack {
namespace {

// The top value has depth 0, so a value at depth 64 still decodes and one at depth 65 fails. This
// bounds the recursion of value() through array() and map(), and with it the stack an input can
// use.
constexpr int MAX_DEPTH = 64;

// A cursor over the input. pos_ never passes in_.size(), because every advance comes after a
// need() that throws when too few bytes are left.
class Reader {
public:
    explicit Reader(std::span<const std::byte> input) : in_(input) {}

    std::size_t position() const { return pos_; }
    bool at_end() const { return pos_ == in_.size(); }

    // The first byte alone picks the form. Small values, lengths and counts sit in its low bits:
    // 0x93 is an array of 3, 0xa5 a text of 5 bytes.
    Value value(int depth) {
        if (depth > MAX_DEPTH) fail("nesting too deep");
        std::uint8_t b = byte();
        if (b <= 0x7f) return {std::uint64_t{b}};
        if (b >= 0xe0) return {std::int64_t{static_cast<std::int8_t>(b)}};
        if ((b & 0xf0) == 0x80) return map(b & 0x0f, depth);
        if ((b & 0xf0) == 0x90) return array(b & 0x0f, depth);
        if ((b & 0xe0) == 0xa0) return text(b & 0x1f);
        switch (b) {
            case 0xc0: return {Nil{}};
            case 0xc2: return {false};
            case 0xc3: return {true};
            case 0xc4: return bin(uint(1));
            case 0xc5: return bin(uint(2));
            case 0xc6: return bin(uint(4));
            // uint() returns 64 bits, so the narrowing gives bit_cast a source as wide as float.
            // Widening to double is exact.
            case 0xca: return {static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(uint(4))))};
            case 0xcb: return {std::bit_cast<double>(uint(8))};
            case 0xcc: return {uint(1)};
            case 0xcd: return {uint(2)};
            case 0xce: return {uint(4)};
            case 0xcf: return {uint(8)};
            // Going through the signed type of the same width extends the sign: 0xfe becomes -2,
            // where a direct cast would give 254.
            case 0xd0: return {static_cast<std::int64_t>(static_cast<std::int8_t>(uint(1)))};
            case 0xd1: return {static_cast<std::int64_t>(static_cast<std::int16_t>(uint(2)))};
            case 0xd2: return {static_cast<std::int64_t>(static_cast<std::int32_t>(uint(4)))};
            case 0xd3: return {static_cast<std::int64_t>(uint(8))};
            case 0xd9: return text(uint(1));
            case 0xda: return text(uint(2));
            case 0xdb: return text(uint(4));
            case 0xdc: return array(uint(2), depth);
            case 0xdd: return array(uint(4), depth);
            case 0xde: return map(uint(2), depth);
            case 0xdf: return map(uint(4), depth);
            // 0xc1 and the extension types end here. The reported position is one past the
            // offending byte, since byte() has already advanced.
            default: fail(fmt::format("unsupported type byte 0x{:02x}", b));
        }
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw DecodeError(fmt::format("MessagePack at byte {}: {}", pos_, what));
    }

private:
    std::uint8_t byte() {
        need(1);
        return static_cast<std::uint8_t>(in_[pos_++]);
    }
    std::uint64_t uint(int width) {
        need(static_cast<std::size_t>(width));
        std::uint64_t v = 0;
        // Big-endian: the bytes 01 02 give 258.
        for (int k = 0; k < width; ++k) v = (v << 8) | static_cast<std::uint8_t>(in_[pos_++]);
        return v;
    }
    // Compares with what is left, as pos_ + n could wrap for a huge n.
    void need(std::size_t n) const {
        if (in_.size() - pos_ < n) fail("unexpected end of input");
    }
    std::span<const std::byte> take(std::uint64_t n) {
        need(n);
        auto out = in_.subspan(pos_, n);
        pos_ += n;
        return out;
    }
    Value text(std::uint64_t n) {
        auto raw = take(n);
        return {std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size())};
    }
    Value bin(std::uint64_t n) { return {Bin{take(n)}}; }
    Value array(std::uint64_t n, int depth) {
        // Every element takes at least one byte, which bounds what a length may claim.
        need(n);
        Array items;
        items.reserve(n);
        for (std::uint64_t k = 0; k < n; ++k) items.push_back(value(depth + 1));
        return {std::move(items)};
    }
    Value map(std::uint64_t n, int depth) {
        // A key and its value take at least a byte each. A count comes from at most four bytes, so
        // doubling it cannot overflow 64 bits.
        need(n * 2);
        Map items;
        items.reserve(n);
        for (std::uint64_t k = 0; k < n; ++k) {
            // Two statements, because the order of evaluating function arguments is unspecified
            // and the key must be read first. Repeated keys are kept.
            Value key = value(depth + 1);
            Value val = value(depth + 1);
            items.emplace_back(std::move(key), std::move(val));
        }
        return {std::move(items)};
    }

    std::span<const std::byte> in_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string_view Value::type_name() const {
    // Indexed by the variant's alternative, so the order must follow that of Value::data. The
    // signed and the unsigned integer share a name.
    static constexpr std::string_view names[] = {"nil",    "bool", "integer", "integer", "float",
                                                 "string", "bin",  "array",   "map"};
    return names[data.index()];
}

Value decode(std::span<const std::byte> input) {
    Reader reader(input);
    Value v = reader.value(0);
    // Without this check, input with extra bytes after a complete value would be accepted.
    if (!reader.at_end()) reader.fail("trailing bytes after the value");
    return v;
}

}  // namespace lexoran_pos_utils::msgpack
