// The string keys of the lint kinds.
#include "linting/lint_kind.h"

namespace lexoran_core::linting {

namespace {

// Indexed by kind value; WordOrder has no key.
constexpr std::string_view kKeys[] = {
    "Agreement",   "BoundaryError", "Capitalization", "Eggcorn",    "Enhancement", "Formatting", "Grammar",
    "Malapropism", "Miscellaneous", "Nonstandard",    "Punctuation", "Readability", "Redundancy", "Regionalism",
    "Repetition",  "Spelling",      "Style",          "Typo",       "Usage",       "WordChoice",
};

}  // namespace

std::optional<LintKind> lint_kind_from_string_key(std::string_view key) {
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        if (kKeys[i] == key) return static_cast<LintKind>(i);
    }
    return std::nullopt;
}

}  // namespace lexoran_core::linting
