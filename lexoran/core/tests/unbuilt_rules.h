// The names of the curated configuration whose rules are not built yet, in byte order. A change
// that lands a rule takes its name off this list; the curated-set test checks that every
// configured name is either registered or here, and that nothing else is here.
#pragma once

#include <array>
#include <string_view>

namespace lexoran_core::testing {

// Every configured rule is built now; the list stays so that a new configured name has its place.
inline constexpr std::array<std::string_view, 0> kUnbuiltRules{};

}  // namespace lexoran_core::testing
