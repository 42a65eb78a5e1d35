// check_fast through the binary over the agreement and verb-form rules: spans in UTF-16 units
// (after a character outside the Basic Multilingual Plane too), kinds, categories and messages
// (without their backquotes), and a paragraph of correct English they leave alone.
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
    return json{{"start", start},       {"end", end},           {"original", original},
                {"suggestions", suggestions}, {"kind", "grammar"}, {"category", category},
                {"message", message},   {"source", "rules"},    {"severity", "error"}};
}

TEST(CheckFastGrammarAgreement, Findings) {
    struct Case {
        const char* text;
        json expected;
    };
    const Case cases[] = {
        // The emoji counts two UTF-16 units.
        {"😀 He go to school.",
         issue(6, 8, "go", {"goes"}, "agreement", "The form of the verb must agree in grammatical number with the pronoun.")},
        {"The dog wagged it's tail.",
         issue(15, 19, "it's", {"its"}, "agreement",
               "Use the possessive pronoun its (without an apostrophe) to show ownership. The word it's (with an "
               "apostrophe) is a contraction of 'it is' or 'it has' and should not be used to indicate possession.")},
        {"Its a shame.", issue(0, 3, "Its", {"It's", "It has"}, "punctuation",
                               "Use it's (short for it has or it is) here, not the possessive its.")},
        {"I have went home.",
         issue(7, 11, "went", {"gone"}, "grammar",
               "Use the past participle gone instead of went when using compound tenses or passive voice.")},
        {"I advice you to wait.", issue(2, 8, "advice", {"advise"}, "word_choice",
                                        "advice is a noun, the verb should be advise.")},
    };
    EngineProcess engine(options());
    engine.expect_ready();
    for (const auto& c : cases) EXPECT_EQ(check_fast(engine, c.text), json::array({c.expected})) << c.text;
}

TEST(CheckFastGrammarAgreement, ACorrectParagraph) {
    EngineProcess engine(options());
    engine.expect_ready();
    const std::string paragraph =
        "The library opened its doors again in March. It's the quietest it has been in years, and the staff hope "
        "people will come back. She has two brothers, and he goes to school by bus. They are happy with the new "
        "roof, which has lasted through the winter. We helped clean the rooms, and the council will decide next "
        "month whether to open on Sundays. I advise you to visit soon.";
    EXPECT_EQ(check_fast(engine, paragraph), json::array());
}

}  // namespace
}  // namespace quillmore_engine::testing
