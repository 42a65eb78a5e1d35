// Orthography flags: how a word's letters are written (case pattern, spaces, hyphens,
// apostrophes, roman numerals), derived from the letters alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/flag_set.h"

namespace common::json {
class Reader;
}

namespace lexoran_core {

struct OrthFlags : FlagSet<OrthFlags, std::uint16_t> {
    using FlagSet::FlagSet;

    static const OrthFlags LOWERCASE, TITLECASE, ALLCAPS, LOWER_CAMEL, UPPER_CAMEL, MULTIWORD, HYPHENATED,
        APOSTROPHE, ROMAN_NUMERALS;
    static constexpr std::array<std::pair<std::string_view, std::uint16_t>, 9> NAMES = {{
        {"LOWERCASE", 1}, {"TITLECASE", 2}, {"ALLCAPS", 4}, {"LOWER_CAMEL", 8}, {"UPPER_CAMEL", 16},
        {"MULTIWORD", 32}, {"HYPHENATED", 64}, {"APOSTROPHE", 128}, {"ROMAN_NUMERALS", 256},
    }};

    // The flags of a word's characters; never fails.
    static OrthFlags from_letters(std::u32string_view letters);
};
inline constexpr OrthFlags OrthFlags::LOWERCASE{std::uint16_t(1)};
inline constexpr OrthFlags OrthFlags::TITLECASE{std::uint16_t(2)};
inline constexpr OrthFlags OrthFlags::ALLCAPS{std::uint16_t(4)};
inline constexpr OrthFlags OrthFlags::LOWER_CAMEL{std::uint16_t(8)};
inline constexpr OrthFlags OrthFlags::UPPER_CAMEL{std::uint16_t(16)};
inline constexpr OrthFlags OrthFlags::MULTIWORD{std::uint16_t(32)};
inline constexpr OrthFlags OrthFlags::HYPHENATED{std::uint16_t(64)};
inline constexpr OrthFlags OrthFlags::APOSTROPHE{std::uint16_t(128)};
inline constexpr OrthFlags OrthFlags::ROMAN_NUMERALS{std::uint16_t(256)};

// Reads the "|"-separated text form.
void read_value(common::json::Reader& reader, OrthFlags& out);

// One place-value group of a roman numeral (ones, fives and tens of that place), read from the
// front of `rest`: I, II, III, IV, IX, V to VIII, or nothing. Advances `rest` past what it reads.
void check_roman_group(std::u32string_view& rest, char32_t one, char32_t five, char32_t ten);

}  // namespace lexoran_core
