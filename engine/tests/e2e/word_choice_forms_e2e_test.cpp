// check_fast through the binary over the compound, confused-word, place-name and verb-construction
// rules: spans in UTF-16 units after a character outside the Basic Multilingual Plane, kinds,
// categories and messages; and the rules whose kinds the engine drops (an en dash in a range,
// the Indian English "till date") reach no one.
#include "check_fast_cases.h"

#include <gtest/gtest.h>

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

TEST(CheckFastWordChoiceForms, FindingsAfterAnEmoji) {
    struct Case {
        const char* text;
        std::uint64_t start, end;
        const char* original;
        std::vector<std::string> suggestions;
        const char* kind;
        const char* category;
        const char* message;
    };
    // The emoji counts two UTF-16 units.
    const Case cases[] = {
        {"😀 I flew to Bombay.", 13, 19, "Bombay", {"Mumbai"}, "grammar", "word_choice",
         "This place has been officially known as 'Mumbai' since 1995"},
        {"😀 It was a waist of time.", 12, 17, "waist", {"waste"}, "grammar", "word_choice",
         "Did you mean waste (careless use) rather than waist (body part)?"},
        {"😀 I wish I can fly.", 12, 15, "can", {"could"}, "grammar", "grammar",
         "Use 'could' instead of 'can' after 'wish'."},
    };
    EngineProcess engine(rules_only());
    engine.expect_ready();
    for (const Case& c : cases) {
        json expected = json::array({json{{"start", c.start},
                                          {"end", c.end},
                                          {"original", c.original},
                                          {"suggestions", c.suggestions},
                                          {"kind", c.kind},
                                          {"category", c.category},
                                          {"message", c.message},
                                          {"source", "rules"},
                                          {"severity", "error"}}});
        EXPECT_EQ(check_fast(engine, c.text), expected) << c.text;
    }
}

TEST(CheckFastWordChoiceForms, DroppedKindsDrawNothing) {
    EngineProcess engine(rules_only());
    engine.expect_ready();
    for (const char* text : {"Read pages 12-14 first.", "It has been done till date."}) {
        EXPECT_EQ(check_fast(engine, text), json::array()) << text;
    }
}

}  // namespace
}  // namespace quillmore_engine::testing
