// Dates, durations and times: month names in lower case, "3 hrs", "in this day and age",
// "since three days", "few days ago", "in two days from now", "a 4 day week", "of all times"
// and "most of the times".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::dates_times {

extern const kit::RuleRow kMonths;
extern const kit::RuleRow kExpandTimeShorthands;
extern const kit::RuleRow kDayAndAge;
extern const kit::RuleRow kSinceDuration;
extern const kit::RuleRow kFewUnitsOfTimeAgo;
extern const kit::RuleRow kInTimeFromNow;
extern const kit::RuleRow kHyphenateNumberDay;
extern const kit::RuleRow kBestOfAllTime;
extern const kit::RuleRow kMostOfTheTimes;

}  // namespace lexoran_core::linting::dates_times
