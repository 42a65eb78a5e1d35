// check_fast through the binary over the counting rules: there-is agreement, a mass noun's plural
// and a quantity phrase without "of", with UTF-16 spans, kinds, categories and messages, and a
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

TEST(CheckFastGrammarCounting, Findings) {
    struct Case {
        const char* text;
        json expected;
    };
    const Case cases[] = {
        {"There is books.", issue(6, 14, "is books", {"are books", "is a book"}, "agreement",
                                  "There is disagreement in number between the verb and the noun.")},
        // The emoji counts two UTF-16 units. The spelling rule and WrongNegative (the "in" of
        // an unknown word) flag the same word; their suggestions follow the first rule's.
        {"😀 We need more informations.",
         issue(16, 28, "informations", {"information", "information's", "informatics", "deformations"}, "grammar",
               "The word information is a mass noun and should not be pluralized.")},
        {"I waited a couple days.",
         issue(11, 17, "couple", {"couple of"}, "other", "Add of in this quantity phrase.")},
    };
    EngineProcess engine(options());
    engine.expect_ready();
    for (const auto& c : cases) EXPECT_EQ(check_fast(engine, c.text), json::array({c.expected})) << c.text;
}

TEST(CheckFastGrammarCounting, ACorrectParagraph) {
    EngineProcess engine(options());
    engine.expect_ready();
    const std::string paragraph =
        "There are many books on the shelf, and there is one table by the window. She is one of the best students "
        "in her class. We need more information and some advice. I waited a couple of days for the new furniture. "
        "He wants a new phone, and I have a complaint about the old one.";
    EXPECT_EQ(check_fast(engine, paragraph), json::array());
}

}  // namespace
}  // namespace quillmore_engine::testing
