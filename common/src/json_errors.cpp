// The fault texts of the strict JSON reader.
#include "common/json_errors.h"

#include "common/escape.h"

#include <fmt/format.h>

#include <charconv>

namespace common::json::errors {

// Builds the message parts for JSON that does not fit what was asked for. The unexpected_
// functions describe what was found and the expected_ ones what was wanted; invalid_type,
// invalid_value and invalid_length join two such parts. The messages carry no position, which the
// reader's Error adds. Strings found in the input go through append_escape first, and numbers are
// written so that integers and floats stay distinguishable.
std::string unexpected_string(std::string_view text) {
    // Quoted with escapes, so that a fault text never carries raw control characters.
    std::string out = "string \"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (append_escape(out, byte)) continue;
        // A C1 control character (U+0080 to U+009F) is escaped too.
        if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            out += fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(text[++i]));
        } else {
            out.push_back(static_cast<char>(byte));
        }
    }
    out.push_back('"');
    return out;
}

std::string unexpected_unsigned(std::uint64_t value) { return fmt::format("integer `{}`", value); }

std::string unexpected_signed(std::int64_t value) { return fmt::format("integer `{}`", value); }

std::string unexpected_integer_literal(std::string_view digits) { return fmt::format("integer `{}`", digits); }

std::string unexpected_float(double value) {
    // The shortest digits that read back as the same number, written out in full (never in
    // exponent form) and always with a decimal point, so that 100.0 does not read as an integer.
    char buffer[64];
    // Scientific form gives one digit before the point and an exponent, from which the code below
    // places the decimal point itself.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return fmt::format("floating point `{}`", value);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    std::string sign;
    if (text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus sign but no plus sign, so for 1e+02 the start moves past "e+",
    // and for 1.5e-02 only past the "e".
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits.push_back(c);
    }
    const int count = static_cast<int>(digits.size());
    std::string fixed;
    // All digits lie before the point, with zeros filling the gap: 100.0 arrives as 1e+02, so one
    // digit and exponent 2 give "1", two zeros and ".0".
    if (exponent >= count - 1) {
        fixed = digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0') + ".0";
    } else if (exponent >= 0) {
        // The point falls inside the digits: 12.5 has digits 125 and exponent 1, so two digits go
        // before it.
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        // A negative exponent puts -exponent - 1 zeros after the point: 0.015 has digits 15 and
        // exponent -2, hence "0.", one zero and "15".
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return fmt::format("floating point `{}{}`", sign, fixed);
}

std::string unexpected_bool(bool value) { return fmt::format("boolean `{}`", value); }

std::string expected_struct(std::string_view name) { return fmt::format("struct {}", name); }

std::string expected_struct_elements(std::string_view name, std::size_t count) {
    return fmt::format("struct {} with {} element{}", name, count, count == 1 ? "" : "s");
}

std::string expected_enum(std::string_view name) { return fmt::format("enum {}", name); }

std::string invalid_type(std::string_view unexpected, std::string_view expected) {
    return fmt::format("invalid type: {}, expected {}", unexpected, expected);
}

std::string invalid_value(std::string_view unexpected, std::string_view expected) {
    return fmt::format("invalid value: {}, expected {}", unexpected, expected);
}

std::string invalid_length(std::size_t length, std::string_view expected) {
    return fmt::format("invalid length {}, expected {}", length, expected);
}

std::string missing_field(std::string_view field) { return fmt::format("missing field `{}`", field); }

std::string duplicate_field(std::string_view field) {
    return fmt::format("duplicate field `{}`", field);
}

// The wording follows the size of the list: none, one, two joined by "or", and from three on a
// comma-separated list.
std::string unknown_variant(std::string_view variant, std::span<const std::string_view> expected) {
    std::string out = fmt::format("unknown variant `{}`, ", variant);
    switch (expected.size()) {
    case 0: out += "there are no variants"; break;
    case 1: out += fmt::format("expected `{}`", expected[0]); break;
    case 2: out += fmt::format("expected `{}` or `{}`", expected[0], expected[1]); break;
    default:
        out += "expected one of ";
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (i > 0) out += ", ";
            out += fmt::format("`{}`", expected[i]);
        }
    }
    return out;
}

}  // namespace common::json::errors
