// A word written for one that sounds or looks alike: "sort after" for "sought after", "tote"
// and "tout" swapped, "waist" for "waste", "aloud" for "allowed", "scrap" for "scrape" in talk
// of web pages, "good-educated" for "well-educated", "price" for "prize" after "win".
#pragma once

#include "linting/table_rule.h"

namespace lexoran_core::linting::word_choice {

extern const kit::RuleRow kSoughtAfter;
extern const kit::RuleRow kToteTout;
extern const kit::RuleRow kWaistWaste;
extern const kit::RuleRow kWasAloud;
extern const kit::RuleRow kWebScraping;
extern const kit::RuleRow kWellEducated;
extern const kit::RuleRow kWinPrize;

}  // namespace lexoran_core::linting::word_choice
