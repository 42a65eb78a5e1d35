// Equality and display of numbers.
#include "text/number.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace lexoran_core {

const char* suffix_text(NumberSuffix suffix) {
    switch (suffix) {
        case NumberSuffix::Th: return "th";
        case NumberSuffix::St: return "st";
        case NumberSuffix::Nd: return "nd";
        case NumberSuffix::Rd: return "rd";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

bool Number::operator==(const Number& other) const {
    // NaN differs from itself under ==, so without the second test a NaN number would not equal
    // its own copy.
    bool same_value = value == other.value || (std::isnan(value) && std::isnan(other.value));
    // Written form counts too: 1 with precision 0 and 1 with precision 1 are unequal.
    return same_value && precision == other.precision && radix == other.radix && suffix == other.suffix;
}

std::string Number::to_string() const {
    std::string out;
    if (radix == 16) {
        // Saturating conversion: the fraction is dropped, negative and NaN values give 0.
        std::uint64_t whole = 0;
        // The bound is 2^64, the first double too large for the cast below, which would be
        // undefined from there up.
        if (value >= 18446744073709551616.0) {
            whole = std::numeric_limits<std::uint64_t>::max();
        } else if (value > 0) {
            whole = static_cast<std::uint64_t>(value);
        }
        out = fmt::format("0x{:X}", whole);
    } else {
        // Value 2.5 with precision 2 gives "2.50".
        out = fmt::format("{:.{}f}", value, precision);
    }
    if (suffix) out += suffix_text(*suffix);
    return out;
}

}  // namespace lexoran_core
