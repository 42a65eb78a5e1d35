// check_fast through the binary over the preposition, fixed-phrase and word-order rules: spans in
// UTF-16 units after a character outside the Basic Multilingual Plane, kinds, categories and
// messages, and a paragraph of correct English they leave alone.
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

TEST(CheckFastWordChoicePhrases, FindingsAfterAnEmoji) {
    struct Case {
        const char* text;
        std::uint64_t start, end;
        const char* original;
        std::vector<std::string> suggestions;
        const char* category;
        const char* message;
    };
    // The emoji counts two UTF-16 units.
    const Case cases[] = {
        {"😀 Far be it for me to judge.", 13, 16, "for", {"from"}, "word_choice",
         "Far be it for is a common error for far be it from"},
        {"😀 I live in the third floor.", 10, 12, "in", {"on"}, "word_choice",
         "Corrects in to on when talking about position inside a building"},
        {"😀 No longer he is here.", 3, 18, "No longer he is", {"He is no longer"}, "word_order",
         "Consider moving the pronoun to before no longer."},
    };
    EngineProcess engine(options());
    engine.expect_ready();
    for (const Case& c : cases) {
        json expected = json::array({json{{"start", c.start},
                                          {"end", c.end},
                                          {"original", c.original},
                                          {"suggestions", c.suggestions},
                                          {"kind", "grammar"},
                                          {"category", c.category},
                                          {"message", c.message},
                                          {"source", "rules"},
                                          {"severity", "error"}}});
        EXPECT_EQ(check_fast(engine, c.text), expected) << c.text;
    }
}

TEST(CheckFastWordChoicePhrases, ACorrectParagraphDrawsNothing) {
    EngineProcess engine(options());
    engine.expect_ready();
    const char* paragraph =
        "Far be it from me to judge, but she is good at math and interested in history. I live on the "
        "third floor, and he looked up at the top floor. No harm, no foul. I saw him a long time ago; he "
        "is a friend of mine, and it means a lot to me. I am looking forward to meeting you.";
    EXPECT_EQ(check_fast(engine, paragraph), json::array()) << paragraph;
}

}  // namespace
}  // namespace quillmore_engine::testing
