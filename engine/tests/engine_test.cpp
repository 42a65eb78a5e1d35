// The engine state in process: whether the curated rule set is built at start, and what the
// line handler tells the input loop.
#include "engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quillmore_engine {
namespace {

using nlohmann::json;

// Engines are built in process with their optional parts left empty, fed single lines, and judged
// by the replies they write and by what handle_line returns. Replies land in a vector held by a
// shared_ptr; the writer keeps its own copy of that pointer, so the engine and the test see the
// same lines.
struct Captured {
    std::shared_ptr<std::vector<json>> lines = std::make_shared<std::vector<json>>();

    OutputWriter writer() const {
        return [lines = lines](const json& value) { lines->push_back(value); };
    }
};

Engine engine_in_memory(const Captured& out, bool build_rules) {
    return Engine::with_rules(std::nullopt, std::nullopt, std::nullopt,
                              std::make_shared<ModelStatus>("no model configured"), out.writer(), build_rules);
}

// The reply is ok in both runs: without the rule set the list of issues is empty, not an error.
TEST(EngineWithRules, BuildsTheRuleSetOnlyWhenAsked) {
    const char* line = R"({"id":1,"cmd":"check_fast","text":"He dos."})";
    for (bool build_rules : {false, true}) {
        Captured out;
        Engine engine = engine_in_memory(out, build_rules);
        ASSERT_TRUE(engine.handle_line(line));
        ASSERT_EQ(out.lines->size(), 1u);
        EXPECT_EQ(out.lines->back()["ok"], true);
        EXPECT_EQ(out.lines->back()["issues"].size(), build_rules ? 1u : 0u) << out.lines->back();
    }
}

TEST(EngineHandleLine, StopsReadingOnlyAfterShutdown) {
    struct Case {
        const char* line;
        bool go_on;
        size_t replies;
    };
    // A blank line is skipped without a reply, while unreadable or unknown input is answered and
    // reading goes on. Shutdown is answered too, but returns false.
    const Case cases[] = {
        {"   ", true, 0},
        {"not json", true, 1},
        {R"({"id":1,"cmd":"nope"})", true, 1},
        {R"({"id":2,"cmd":"ping"})", true, 1},
        {R"({"id":3,"cmd":"shutdown"})", false, 1},
    };
    for (const Case& c : cases) {
        Captured out;
        Engine engine = engine_in_memory(out, false);
        EXPECT_EQ(engine.handle_line(c.line), c.go_on) << c.line;
        EXPECT_EQ(out.lines->size(), c.replies) << c.line;
    }
}

}  // namespace
}  // namespace quillmore_engine
