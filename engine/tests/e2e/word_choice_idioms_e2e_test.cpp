// check_fast through the binary over the idiom and word-choice rules: spans in UTF-16 units after
// a character outside the Basic Multilingual Plane, kinds, categories and messages, and a
// paragraph of correct English they leave alone.
#include "engine_process.h"

#include <gtest/gtest.h>

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

EngineOptions options() { return EngineOptions{{}, {{"QUILLMORE_MODEL", std::nullopt}}}; }

json check_fast(EngineProcess& engine, const std::string& text) {
    json request = {{"id", 1}, {"cmd", "check_fast"}, {"text", text}};
    json reply = engine.request(request.dump());
    EXPECT_EQ(reply["ok"], true) << reply;
    return reply["issues"];
}

TEST(CheckFastWordChoiceIdioms, FindingsAfterAnEmoji) {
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
        {"😀 They accused him for lying.", 20, 23, "for", {"of"}, "grammar", "word_choice",
         "The correct preposition is of, not for."},
        {"😀 I go there everyday.", 14, 22, "everyday", {"every day"}, "grammar", "word_choice",
         "You probably mean the adverb every day here."},
        {"😀 Have you every been there?", 12, 17, "every", {"ever"}, "spelling", "spelling",
         "Is this every a typo that should be ever?"},
    };
    EngineProcess engine(options());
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

TEST(CheckFastWordChoiceIdioms, ACorrectParagraphDrawsNothing) {
    EngineProcess engine(options());
    engine.expect_ready();
    const char* paragraph =
        "We still have a ways to go. They accused him of lying, and I did it on my own. "
        "She declined the offer and made a mistake. Have you ever been there? I go there every day, "
        "and everyday life is calm. The storm caused damage to the roof, but you must pay the damages.";
    EXPECT_EQ(check_fast(engine, paragraph), json::array()) << paragraph;
}

}  // namespace
}  // namespace quillmore_engine::testing
