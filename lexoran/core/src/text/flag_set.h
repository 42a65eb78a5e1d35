// Bit sets with named members, shared by the dialect, verb-form and orthography flags of word
// metadata, and their text form ("PAST | PAST_PARTICIPLE", "0x40"). Unnamed bits are kept.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "common/white_space.h"

namespace lexoran_core {

enum class FlagParseError : std::uint8_t {
    EmptyFlag,
    UnrecognizedNamedFlag,
    InvalidHexFlag,
};

// "encountered empty flag", "unrecognized named flag" or "invalid hex flag".
std::string_view message(FlagParseError error);

namespace flag_text {
// Reads a piece after "0x": an optional "+" and hexadecimal digits, at most `max` in value.
std::optional<std::uint64_t> parse_hex(std::string_view digits, std::uint64_t max);
}  // namespace flag_text

// `Derived` names its members in `static constexpr std::array<std::pair<std::string_view, Repr>, N>
// NAMES`.
template <typename Derived, typename Repr>
class FlagSet {
public:
    using repr_type = Repr;

    constexpr FlagSet() = default;
    constexpr explicit FlagSet(Repr bits) : bits_(bits) {}

    constexpr Repr bits() const { return bits_; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool contains(Derived other) const { return (bits_ & other.bits_) == other.bits_; }
    constexpr bool intersects(Derived other) const { return (bits_ & other.bits_) != 0; }

    constexpr Derived operator|(Derived other) const { return Derived(Repr(bits_ | other.bits_)); }
    constexpr Derived operator&(Derived other) const { return Derived(Repr(bits_ & other.bits_)); }
    constexpr Derived& operator|=(Derived other) {
        bits_ = Repr(bits_ | other.bits_);
        return static_cast<Derived&>(*this);
    }
    constexpr Derived& operator&=(Derived other) {
        bits_ = Repr(bits_ & other.bits_);
        return static_cast<Derived&>(*this);
    }
    friend constexpr bool operator==(FlagSet a, FlagSet b) { return a.bits_ == b.bits_; }

    // The member whose name is exactly `name`, or nothing.
    static std::optional<Derived> from_name(std::string_view name) {
        for (const auto& [member, bits] : Derived::NAMES) {
            if (member == name) return Derived(bits);
        }
        return std::nullopt;
    }

    // The flag text form: pieces separated by "|", each a member name or "0x" and hex digits.
    static std::variant<Derived, FlagParseError> parse(std::string_view text) {
        text = common::trim_white_space(text);
        Derived result;
        if (text.empty()) return result;
        while (true) {
            const std::size_t bar = text.find('|');
            const std::string_view piece = common::trim_white_space(text.substr(0, bar));
            if (piece.empty()) return FlagParseError::EmptyFlag;
            if (piece.starts_with("0x")) {
                auto value = flag_text::parse_hex(piece.substr(2), std::numeric_limits<Repr>::max());
                if (!value) return FlagParseError::InvalidHexFlag;
                result |= Derived(Repr(*value));
            } else if (auto named = from_name(piece)) {
                result |= *named;
            } else {
                return FlagParseError::UnrecognizedNamedFlag;
            }
            if (bar == std::string_view::npos) return result;
            text.remove_prefix(bar + 1);
        }
    }

private:
    Repr bits_ = 0;
};

}  // namespace lexoran_core
