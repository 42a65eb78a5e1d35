// Ranking of spelling candidates for the writer: edit distance adjusted for the slips people
// make (a first letter kept, an apostrophe dropped, "th" heard as "t", British and American
// spellings, "ie"/"ei"), best first.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/fuzzy_match_result.h"

namespace lexoran_core::spell {

// Lower is better; an empty word or candidate scores the largest value.
std::int32_t suggestion_score(std::u32string_view misspelled, const FuzzyMatchResult& candidate);

// Every candidate's spelling, best first; equal scores keep the input order.
std::vector<std::u32string_view> order_suggestions(std::u32string_view misspelled,
                                                   std::vector<FuzzyMatchResult> candidates);

}  // namespace lexoran_core::spell
