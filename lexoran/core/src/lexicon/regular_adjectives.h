// Adjective degrees by English spelling rules: the comparative of a superlative and the reverse,
// and the inflected forms that "more" or "most" with a plain adjective may stand for. The guesses
// need not be words; callers keep those the dictionary confirms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexoran_core {

// best: better; worse: worst; bigger: biggest; biggest: bigger (letters compared exactly).
std::optional<std::u32string> other_degree_of(std::u32string_view adjective);

// The regular comparatives ("er") or superlatives ("est") of a plain adjective, in the order
// tried: tall: taller; big: bigger; nice: nicer; happy: happier (after the plain suffix).
std::vector<std::u32string> get_degree_candidates(std::u32string_view adjective, std::u32string_view suffix);

}  // namespace lexoran_core
