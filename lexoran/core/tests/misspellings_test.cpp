// Confused and misspelled words: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/misspellings.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// The tables are laid out as in the other word-choice families: row, defaults, then cases whose
// marks give the exact span. How much a mark covers matters. "web-scrapping" is replaced whole
// because the web word is part of the compound, but in "scrapping the website" the verb alone is
// marked, and in "sort-after" the hyphen and "after" stay outside the span.
std::span<const RuleTable> misspellings_tables() {
    // Static storage keeps the returned span valid after the call. Letter case is not handled
    // alike by all rows: "SORT" becomes "SOUGHT", but "PRICE" after "WIN THE" becomes lower-case
    // "prize", so don't copy an expectation from one table to another. The was-aloud table has no
    // default message because its text repeats the fix with its capital, as in "Was allowed". The
    // tote and tout row corrects in both directions, and which one applies depends on the
    // neighbouring words: "toted as" gives "touted", "canvas tout" gives "tote". The unflagged
    // texts guard correct uses close to the pattern, such as "won the price war" beside the
    // flagged "win price money".
    static const std::vector<RuleTable> tables = {
        {kSoughtAfter,
         {"The correct word in this context is `sought`.", LintKind::Eggcorn, 63},
         {
             {"a highly ⟦sort⟧ after skill", {lint(replace("sought"))}},
             {"a bit ⟦sort⟧-after", {lint(replace("sought"))}},
             {"They are ⟦SORT⟧ AFTER", {lint(replace("SOUGHT"))}},
             {"a highly sought after skill", {}},
             {"always sort after", {}},
         }},
        {kToteTout,
         {"Are you confusng `tote` (carry, bag) with `tout` (promote, promoter)?", LintKind::WordChoice, 127},
         {
             {"He was ⟦toted⟧ as the next star.", {lint(replace("touted"))}},
             {"a canvas ⟦tout⟧", {lint(replace("tote"))}},
             {"a plastic-⟦tout⟧ bag", {lint(replace("tote"))}},
             {"a highly ⟦Toted⟧ show", {lint(replace("Touted"))}},
             {"He toted it as a gift", {}},
             {"TOTED as", {}},
             {"totes bags", {}},
         }},
        {kWaistWaste,
         {"Did you mean `waste` (careless use) rather than `waist` (body part)?", LintKind::WordChoice, 127},
         {
             {"It was a ⟦waist⟧ of time.", {lint(replace("waste"))}},
             {"a ⟦waist⟧ of my money", {lint(replace("waste"))}},
             {"a total ⟦Waist⟧ of effort", {lint(replace("Waste"))}},
             {"She bought a waist of fabric.", {}},
         }},
        {kWasAloud,
         {"", LintKind::WordChoice, 31},
         {
             {"They ⟦were aloud⟧ to leave.",
              {lint(replace("were allowed")).message("Did you mean `were allowed`?")}},
             {"⟦Was aloud⟧ to go.", {lint(replace("Was allowed")).message("Did you mean `Was allowed`?")}},
             {"It was Aloud.", {}},
             {"She read the letter aloud.", {}},
         }},
        {kWebScraping,
         {"`Scrap` means `discard`. The word for gathering information from websites is `scrape`.",
          LintKind::Eggcorn, 127},
         {
             {"We are ⟦scrapping⟧ the website.", {lint(replace("scraping"))}},
             {"He ⟦scraps⟧ web pages.", {lint(replace("scrapes"))}},
             {"It does ⟦web-scrapping⟧.", {lint(replace("web-scraping"))}},
             {"A ⟦webscrapper⟧ ran.", {lint(replace("webscraper"))}},
             {"⟦Web scrap⟧ it.", {lint(replace("Web scrape"))}},
             {"A webscrapers list.", {}},
             {"We are scrapping the old car.", {}},
             {"He kept scraps of the old page.", {}},
             {"The scraps fell on the page.", {}},
             {"We scrapped the plan and built a new site.", {}},
         }},
        {kWellEducated,
         {"Prefer `well-educated` for this compound.", LintKind::Miscellaneous, 35},
         {
             {"a ⟦good-educated⟧ person", {lint(replace("well-educated"))}},
             {"a ⟦good - educated⟧ man", {lint(replace("well-educated"))}},
             {"a ⟦GOOD-EDUCATED⟧ man", {lint(replace("WELL-EDUCATED"))}},
             {"a well-educated person", {}},
         }},
        {kWinPrize,
         {"", LintKind::Miscellaneous, 50},
         {
             {"Our team won the ⟦price⟧.",
              {lint(replace("prize")).message("Perhaps you meant `prize`, the word for an award.")}},
             {"They won ⟦prises⟧.", {lint(replace("prizes")).message("Perhaps you meant `prizes`, the word for an award.")}},
             {"WIN THE ⟦PRICE⟧", {lint(replace("prize")).message("Perhaps you meant `prize`, the word for an award.")}},
             {"win ⟦price⟧ money", {lint(replace("prize")).message("Perhaps you meant `prize`, the word for an award.")}},
             {"Our team won the prize.", {}},
             {"The chain won the price war.", {}},
             {"The winning price was low.", {}},
         }},
    };
    return tables;
}

namespace {

// Real phrases with the suspect word in its proper sense, such as "scrapping the old car" or "read
// the letter aloud", are in the same tables as the errors, so loosening a pattern shows up here as
// an unexpected lint.
TEST(Misspellings, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : misspellings_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
