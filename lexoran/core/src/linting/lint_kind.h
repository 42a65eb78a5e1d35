// The kinds of problem a lint reports, and the string keys rule texts name them by.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lexoran_core::linting {

enum class LintKind : std::uint8_t {
    Agreement = 0,
    BoundaryError = 1,
    Capitalization = 2,
    Eggcorn = 3,
    Enhancement = 4,
    Formatting = 5,
    Grammar = 6,
    Malapropism = 7,
    Miscellaneous = 8,
    Nonstandard = 9,
    Punctuation = 10,
    Readability = 11,
    Redundancy = 12,
    Regionalism = 13,
    Repetition = 14,
    Spelling = 15,
    Style = 16,
    Typo = 17,
    Usage = 18,
    WordChoice = 19,
    WordOrder = 20,  // has no string key
};

// The kind whose key is exactly `key` (letter case included), or none.
std::optional<LintKind> lint_kind_from_string_key(std::string_view key);

}  // namespace lexoran_core::linting
