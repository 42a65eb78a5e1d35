// Text form of the metadata flag sets.
#include "text/flag_set.h"

namespace lexoran_core {

// Turns parse errors into fixed texts and reads the hexadecimal pieces of the flag text form.
std::string_view message(FlagParseError error) {
    switch (error) {
        case FlagParseError::EmptyFlag: return "encountered empty flag";
        case FlagParseError::UnrecognizedNamedFlag: return "unrecognized named flag";
        case FlagParseError::InvalidHexFlag: return "invalid hex flag";
    }
    return "invalid flag";
}

namespace flag_text {

std::optional<std::uint64_t> parse_hex(std::string_view digits, std::uint64_t max) {
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
        else return std::nullopt;
        // Tested before multiplying so that value cannot overflow; max must be at least 15 or the
        // subtraction could wrap. With max 255, FF passes because 15 is not above (255 - 15) / 16
        // = 15, while 100 fails at its last digit because 16 is above 15.
        if (value > (max - digit) / 16) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace flag_text
}  // namespace lexoran_core
