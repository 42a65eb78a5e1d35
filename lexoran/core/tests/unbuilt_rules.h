// The names of the curated configuration whose rules are not built yet, in byte order. A change
// that lands a rule takes its name off this list; the curated-set test checks that every
// configured name is either registered or here, and that nothing else is here.
#pragma once

#include <string_view>

namespace lexoran_core::testing {

inline constexpr std::string_view kUnbuiltRules[] = {
};

}  // namespace lexoran_core::testing
