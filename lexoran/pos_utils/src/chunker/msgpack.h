// A small MessagePack reader for the chunker's weight record: the whole input becomes a tree
// of values whose texts and byte strings point into the input (no copies).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lexoran_pos_utils::msgpack {

struct Value;
struct Nil {};
using Array = std::vector<Value>;
using Map = std::vector<std::pair<Value, Value>>;  // in stored order
struct Bin {
    std::span<const std::byte> bytes;
};

struct Value {
    std::variant<Nil, bool, std::int64_t, std::uint64_t, double, std::string_view, Bin, Array, Map> data;

    // The MessagePack family name of the value ("nil", "map", ...), for error texts.
    std::string_view type_name() const;
};

struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Decodes exactly one value that fills the whole input; any width of a type is accepted.
Value decode(std::span<const std::byte> input);

}  // namespace lexoran_pos_utils::msgpack
