// check_fast through the binary over the style, redundancy and idiom rules: spans, kinds,
// categories, severities and messages as the engine shows them, and a regional phrase the engine
// leaves out.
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

TEST(CheckFastStyleRules, RedundancyIntensifiersAndIdioms) {
    struct Case {
        const char* text;
        std::uint64_t start, end;
        const char* original;
        std::vector<std::string> suggestions;
        const char* kind;
        const char* category;
        const char* message;
        const char* severity;
    };
    const Case cases[] = {
        {"It is for free of charge.", 6, 24, "for free of charge", {"for free", "free of charge"}, "style",
         "redundancy", "Use only either for free or free of charge", "warning"},
        {"It is very unique.", 6, 17, "very unique", {"unique", "very special", "very rare", "very unusual"},
         "grammar", "word_choice",
         "Unique is absolute, so consider using unique alone or a more precise adjective such as special, rare, or "
         "unusual.",
         "error"},
        {"You hit the nail on the hat.", 24, 27, "hat", {"head"}, "grammar", "other", "Did you mean head?", "error"},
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
                                          {"severity", c.severity}}});
        EXPECT_EQ(check_fast(engine, c.text), expected) << c.text;
    }
}

TEST(CheckFastStyleRules, RegionalPhrasesAreNotShown) {
    EngineProcess engine(options());
    engine.expect_ready();
    EXPECT_EQ(check_fast(engine, "It is on the cards."), json::array());
    EXPECT_EQ(check_fast(engine, "We filled the lorry with petrol."), json::array());
}

}  // namespace
}  // namespace quillmore_engine::testing
