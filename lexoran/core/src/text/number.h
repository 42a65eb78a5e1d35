// The payload of a number token: value, written precision, radix and ordinal suffix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace lexoran_core {

enum class NumberSuffix : std::uint8_t { Th = 0, St = 1, Nd = 2, Rd = 3 };

// The two lower-case letters of a suffix: "th", "st", "nd" or "rd".
const char* suffix_text(NumberSuffix suffix);

struct Number {
    double value = 0.0;
    // Characters written after the decimal point.
    std::size_t precision = 0;
    // 10, or 16 for numbers written with the 0x prefix.
    std::uint32_t radix = 10;
    std::optional<NumberSuffix> suffix;

    // Values that are not numbers compare equal to each other.
    bool operator==(const Number& other) const;

    // "0x1F" for radix 16, else the value with exactly `precision` decimals; then the suffix.
    std::string to_string() const;
};

}  // namespace lexoran_core
