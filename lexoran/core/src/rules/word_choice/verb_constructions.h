// Verb constructions after a set word (a doubled "to" around an adverb, "can" after "wish",
// "to" and a verb after "worth"), outdated place names, and the Indian English "till date".
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kTillDate;
extern const kit::RuleRow kToAdverb;
extern const kit::RuleRow kUpdatePlaceNames;
extern const kit::RuleRow kWishCould;
extern const kit::RuleRow kWorthToDo;

// A place's current name, the year it became official (0 when none is given) and its
// outdated names.
struct PlaceName {
    std::int16_t year;
    std::string_view current;
    std::vector<std::string_view> outdated;
};

std::span<const PlaceName> place_names();

}  // namespace lexoran_core::linting::word_choice
