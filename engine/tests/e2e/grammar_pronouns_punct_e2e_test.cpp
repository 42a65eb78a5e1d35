// check_fast through the binary over the pronoun, possessive and punctuation rules: spans,
// categories and messages (without their backquotes), spacing faults that the engine drops, and
// a paragraph of correct English they leave alone.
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

json issue(std::uint64_t start, std::uint64_t end, const std::string& original, std::vector<std::string> suggestions,
           const std::string& kind, const std::string& category, const std::string& message) {
    return json{{"start", start},   {"end", end},         {"original", original}, {"suggestions", suggestions},
                {"kind", kind},     {"category", category}, {"message", message}, {"source", "rules"},
                {"severity", "error"}};
}

TEST(CheckFastPronounsAndPunctuation, Findings) {
    struct Case {
        const char* text;
        json expected;
    };
    const Case cases[] = {
        {"Your the best.", issue(0, 4, "Your", {"You're", "You are"}, "grammar", "word_choice",
                                 "Use the contraction or separate the words instead.")},
        {"They made there own luck.", issue(10, 15, "there", {"their"}, "grammar", "word_choice",
                                            "Did you mean the possessive their?")},
        {"red ,blue", issue(3, 5, " ,", {", "}, "grammar", "punctuation",
                            "Don't use a space before a comma. Use a space after a comma.")},
    };
    EngineProcess engine(options());
    engine.expect_ready();
    for (const auto& c : cases) EXPECT_EQ(check_fast(engine, c.text), json::array({c.expected})) << c.text;
    // Spacing faults are formatting: the engine drops them.
    EXPECT_EQ(check_fast(engine, "Hello  world."), json::array());
}

TEST(CheckFastPronounsAndPunctuation, ACorrectParagraph) {
    EngineProcess engine(options());
    engine.expect_ready();
    const std::string paragraph =
        "They were the best team in the league, and their coach said so. We were late, but nobody minded. "
        "Priya and I went home after the game, where we met someone else's dog. Who is coming tomorrow? "
        "Neither he nor I can stay long, so we all agree to leave early. I bought apples, oranges, and pears.";
    EXPECT_EQ(check_fast(engine, paragraph), json::array());
}

}  // namespace
}  // namespace quillmore_engine::testing
