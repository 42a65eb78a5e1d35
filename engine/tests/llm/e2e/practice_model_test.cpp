// A practice session with the zero test model: the session is answered at once and queues a
// practice-sentence job, whose fixed outcome the worker writes on standard error.
#include "model_requests.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace quillmore_engine::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Waits until standard error holds the text (generations take seconds on a busy machine).
bool error_output_holds(EngineProcess& engine, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + 180s;
    while (engine.error_output().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

TEST(PracticeWithTheZeroModel, ASessionQueuesSentencesForItsItem) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    EngineProcess engine(EngineOptions{{"--model", model("zero"), "--db", db}, {{"QUILLMORE_MODEL", std::nullopt}}});
    engine.expect_ready();
    ASSERT_EQ(engine.request(R"({"id":1,"cmd":"feedback","feedback":{"category":"preposition","kind":"grammar",)"
                             R"("source":"rules","original":"depend of","replacement":"depend on","outcome":"accepted"}})")["ok"],
              true);
    json session = engine.request(R"({"id":2,"cmd":"practice_session","level":"B1"})");
    ASSERT_EQ(session["exercises"].size(), 1u) << session;
    const std::string pattern = "preposition|depend of=>depend on";
    ASSERT_TRUE(error_output_holds(engine, "practice sentences for " + pattern)) << engine.error_output();
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(180s), 0);
    // Under the grammar the zero model fills the first string with its lowest token, "!", until the
    // 900 tokens run out.
    EXPECT_NE(engine.error_output().find("[llm] practice sentences for " + pattern +
                                         " failed: bad exercise JSON: EOF while parsing a string at line 1 column 900\n"),
              std::string::npos)
        << engine.error_output();
    RawDb raw(db);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM examples WHERE source = 'generated'"), 0);
}

}  // namespace
}  // namespace quillmore_engine::testing
