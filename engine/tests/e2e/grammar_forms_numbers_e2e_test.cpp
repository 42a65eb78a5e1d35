// check_fast through the binary over word forms, dates and units: an irregular plural, a month
// in lower case and a storage unit written against its number, with UTF-16 spans, kinds,
// categories and messages; a currency sign on the wrong side, whose Formatting finding the
// engine drops; and a paragraph of correct English they leave alone.
#include "check_fast_cases.h"

#include <gtest/gtest.h>

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

json issue(std::uint64_t start, std::uint64_t end, const std::string& original, std::vector<std::string> suggestions,
           const std::string& category, const std::string& message) {
    return json{{"start", start},
                {"end", end},
                {"original", original},
                {"suggestions", suggestions},
                {"kind", "grammar"},
                {"category", category},
                {"message", message},
                {"source", "rules"},
                {"severity", "error"}};
}

TEST(CheckFastGrammarFormsNumbers, Findings) {
    struct Case {
        const char* text;
        json expected;
    };
    const Case cases[] = {
        // The emoji counts two UTF-16 units. The spelling rule flags the same word; its
        // suggestions follow the irregular plural.
        {"😀 I have two childs.", issue(14, 20, "childs", {"children", "child's", "chills", "child"}, "grammar",
                                       "Use the irregular form 'children' instead of 'childs'")},
        {"We met in may 2024.",
         issue(10, 13, "may", {"May"}, "other", "Months should be written with a capital letter.")},
        {"The file is 5GB.", issue(13, 15, "GB", {" gigabytes"}, "word_choice", "Did you mean gigabytes?")},
    };
    EngineProcess engine(rules_only());
    engine.expect_ready();
    for (const auto& c : cases) EXPECT_EQ(check_fast(engine, c.text), json::array({c.expected})) << c.text;
    // A currency sign on the wrong side is a Formatting finding, which the engine drops.
    EXPECT_EQ(check_fast(engine, "It costs 5$."), json::array());
}

TEST(CheckFastGrammarFormsNumbers, ACorrectParagraph) {
    EngineProcess engine(rules_only());
    engine.expect_ready();
    const std::string paragraph =
        "We met in May 2024, a few days after the best concert of all time. The file is 5 GB and it took 3 hours "
        "to copy, since the disk was slow. In this day and age my sister and I often work from home. A lot of "
        "people do the same most of the time.";
    EXPECT_EQ(check_fast(engine, paragraph), json::array());
}

}  // namespace
}  // namespace quillmore_engine::testing
