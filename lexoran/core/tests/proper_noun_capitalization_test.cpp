// Proper-noun capitalization: the table, and the findings its rules give on miscapitalised names.
#include <gtest/gtest.h>

#include <set>

#include "rule_family_support.h"
#include "rules/tables/proper_noun_capitalization_linters.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
namespace proper_nouns = linting::proper_noun_capitalization_linters;

linting::LintGroup& proper_nouns_group() {
    static linting::LintGroup shared = proper_nouns::lint_group();
    return shared;
}

TEST(ProperNouns, TheTable) {
    auto table = proper_nouns::table();
    EXPECT_EQ(table.size(), 22u);
    std::size_t phrases = 0;
    std::set<std::string> names;
    for (const auto& [name, entry] : table) {
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_FALSE(entry.description.empty()) << name;
        phrases += entry.canonical.size();
    }
    EXPECT_EQ(phrases, 433u);
    EXPECT_EQ(proper_nouns_group().chunk_expr_linters().size(), 22u);
    for (std::string_view name : proper_nouns_group().iter_keys()) EXPECT_TRUE(proper_nouns_group().config.is_rule_enabled(name));
    EXPECT_EQ(proper_nouns_group().chunk_expr_linters().at("AmazonNames")->description(),
              "When referring to Amazon products and services, make sure to treat them as proper nouns.");
}

TEST(ProperNouns, MiscapitalisedNamesGetTheStoredSpelling) {
    const testing::OneFix cases[] = {
        {"We flew to south america.", "Americas", "south america", "South America"},
        {"South america", "Americas", "South america", "South America"},
        // One word in capitals is no heading.
        {"SOUTH america", "Americas", "SOUTH america", "South America"},
        {"I love new york city", "NotablePlaces", "new york", "New York"},
        {"South  America", "Americas", "South  America", "South America"},
        {"port-au-prince", "NationalCapitals", "port-au-prince", "Port-au-Prince"},
        {"texas a&m university", "USUniversities", "texas a&m university", "Texas A&M University"},
        {"happy mother's day", "Holidays", "mother's day", "Mother's Day"},
        // A holiday stored with its apostrophe is caught without it too.
        {"happy mothers day", "Holidays", "mothers day", "Mother's Day"},
        {"Happy Valentines Day!", "Holidays", "Valentines Day", "Valentine's Day"},
        {"on new years day", "Holidays", "new years day", "New Year's Day"},
        {"halloween", "Holidays", "halloween", "Halloween"},
        {"apple iphone", "AppleNames", "apple iphone", "Apple iPhone"},
        // The article may be lower case, the name may not.
        {"to the bahamas", "NationalCapitals", "the bahamas", "the Bahamas"},
        {"The bahamas", "NationalCapitals", "The bahamas", "The Bahamas"},
        // After "a" or "an" a name whose first word is miswritten is still a name.
        {"at an american university", "USUniversities", "american university", "American University"},
        {"a google Search", "GoogleNames", "google Search", "Google Search"},
    };
    for (const auto& c : cases) {
        testing::expect_one_finding(proper_nouns_group(), c.text, c.rule, c.covered, {c.suggestion}, LintKind::Capitalization, 31);
    }
    auto americas = testing::findings(proper_nouns_group(), "south america");
    ASSERT_EQ(americas.size(), 1u);
    EXPECT_EQ(americas[0].message,
              "When referring to North, Central, and South America, make sure to treat them as a proper noun.");
}

TEST(ProperNouns, APhraseInTwoListsIsFoundByBoth) {
    auto found = testing::findings(proper_nouns_group(), "george town");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].rule, "Malaysia");
    EXPECT_EQ(found[1].rule, "NationalCapitals");
    EXPECT_EQ(found[0].suggestions, std::vector<std::string>{"George Town"});
}

TEST(ProperNouns, CorrectNamesAreLeftAlone) {
    for (const char* text : {"South America", "We flew to South America.", "New York City", "São Tomé",
                             "Texas A&M University", "the south of america",
                             // Only ASCII letters fold, so this does not even match "São Tomé".
                             "sao tome",
                             // A lower-case article in running text.
                             "She moved to the Bahamas.", "We stayed in the Hague.",
                             // After "a" or "an" with the name's first word as stored, the rest
                             // is a common noun.
                             "She studies at an American university.", "I did a Google search.",
                             "I installed a Chrome extension.", "An Apple watch",
                             // A phrase written all in capitals is right as it stands.
                             "SOUTH AMERICA", "WELCOME TO NEW YORK AND PARIS", "MOTHER'S DAY SALE",
                             // Only a name's own row loses its apostrophe: "Year's Day" ends
                             // "New Year's Day", and without it is plain English.
                             "In two years day trading grew."}) {
        EXPECT_TRUE(testing::findings(proper_nouns_group(), text).empty()) << text;
    }
}

}  // namespace
}  // namespace lexoran_core
