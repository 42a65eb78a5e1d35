// check_fast through the binary over the rules around verbs (modals, infinitives, comparisons,
// prepositions): spans, categories and messages (without their backquotes), and a paragraph of
// correct English they leave alone.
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
    // Style findings are shown as warnings.
    return json{{"start", start},   {"end", end},           {"original", original}, {"suggestions", suggestions},
                {"kind", kind},     {"category", category}, {"message", message},   {"source", "rules"},
                {"severity", kind == "style" ? "warning" : "error"}};
}

TEST(CheckFastGrammarVerbs, Findings) {
    struct Case {
        const char* text;
        json expected;
    };
    const Case cases[] = {
        {"You could of told me.", issue(4, 12, "could of", {"could have"}, "grammar", "word_choice",
                                        "Use have rather than of here.")},
        {"She is taller then me.",
         issue(14, 18, "then", {"than"}, "grammar", "other", "Did you mean than?")},
        {"Some people thrive off of praise.", issue(19, 25, "off of", {"on"}, "style", "style",
                                                    "Consider using thrive on instead of thrive off or thrive off of.")},
    };
    EngineProcess engine(options());
    engine.expect_ready();
    for (const auto& c : cases) EXPECT_EQ(check_fast(engine, c.text), json::array({c.expected})) << c.text;
}

TEST(CheckFastGrammarVerbs, ACorrectParagraph) {
    EngineProcess engine(options());
    engine.expect_ready();
    const std::string paragraph =
        "She's been learning to code in Python, and she could have finished sooner. I need to go now, but I "
        "would never have guessed how to fix it. Let him go if he wants to. It is bigger than the old one, and "
        "it will be ready soon. Take a look to see what changed. He might of course come back.";
    EXPECT_EQ(check_fast(engine, paragraph), json::array());
}

}  // namespace
}  // namespace quillmore_engine::testing
