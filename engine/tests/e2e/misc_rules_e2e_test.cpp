// check_fast through the binary over the miscellaneous rules: the span, words and first fix of
// each finding, a long sentence that never reaches the app, and a paragraph of correct English
// they leave alone.
#include "check_fast_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

TEST(CheckFastMiscRules, EachSlipIsFoundWhereItStands) {
    struct Case {
        const char* text;
        std::uint64_t start, end;
        const char* original;
        const char* fix;
    };
    const Case cases[] = {
        {"It was to big.", 7, 9, "to", "too"},
        {"Let's us try.", 0, 8, "Let's us", "Let us"},
        {"This is an mule.", 8, 10, "an", "a"},
        {"He did went home.", 7, 11, "went", "go"},
        {"I want to to go.", 7, 12, "to to", "to"},
        {"Despite it is late, we left.", 8, 13, "it is", "being"},
        {"For all intensive purposes", 0, 26, "For all intensive purposes", "For all intents and purposes"},
        {"I want too go.", 7, 10, "too", "to"},
    };
    EngineProcess engine(rules_only());
    engine.expect_ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Another rule may see the same slip over other words ("want too go").
        json issues = check_fast(engine, c.text);
        auto at = std::find_if(issues.begin(), issues.end(), [&](const json& issue) {
            return issue["start"] == c.start && issue["end"] == c.end;
        });
        ASSERT_NE(at, issues.end()) << issues;
        EXPECT_EQ((*at)["original"], c.original);
        ASSERT_FALSE((*at)["suggestions"].empty());
        EXPECT_EQ((*at)["suggestions"][0], c.fix);
    }
}

// Long sentences are a readability note: the engine does not report them.
TEST(CheckFastMiscRules, ALongSentenceDrawsNothing) {
    const std::string text =
        "We walked to the park and then we walked to the shop and then we walked to the school and then we "
        "walked to the station and then we walked to the river and then we walked home again and then we rested.";
    EngineProcess engine(rules_only());
    engine.expect_ready();
    EXPECT_EQ(check_fast(engine, text), json::array()) << text;
}

TEST(CheckFastMiscRules, ACorrectParagraphDrawsNothing) {
    EngineProcess engine(rules_only());
    engine.expect_ready();
    const char* paragraph =
        "It was too big, and I liked it too. Let's try again; let us go home. This is a mule, not an "
        "apple. He did go home, and these kinds of things happen. Despite the rain, we went out, "
        "and for all intents and purposes it was a good day. I want to go.";
    EXPECT_EQ(check_fast(engine, paragraph), json::array()) << paragraph;
}

}  // namespace
}  // namespace quillmore_engine::testing
