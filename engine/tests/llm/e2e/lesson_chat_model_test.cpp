// Lessons and chat turns with the test models: the zero model's fixed failures leave the cache as
// it was, the random model's replies keep their shape, and a model that cannot load stops the worker.
#include "model_requests.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace quillmore_engine::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

EngineOptions with_model(const std::string& path, const std::string& db) {
    return EngineOptions{{"--model", path, "--db", db}, {{"QUILLMORE_MODEL", std::nullopt}}};
}

json ask(EngineProcess& engine, const std::string& line) {
    engine.write_line(line);
    return engine.read_json(kGenerationTimeout);
}

const char* kTurn = R"({"id":3,"cmd":"chat_turn","scenario":"standup","answer":"I finished the login page."})";

TEST(LessonsWithTheZeroModel, FixedFailuresAndTheOldLessonStillServed) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    {
        RawDb raw(db);
        raw.exec("CREATE TABLE lessons (category TEXT PRIMARY KEY, ts INTEGER NOT NULL, level TEXT NOT NULL DEFAULT '', "
                 "body TEXT NOT NULL)");
        raw.exec(R"(INSERT INTO lessons VALUES ('article', 1, '', '{"category":"article","title":"Old","explanation":"e","tips":[],"exercises":[]}'))");
    }
    EngineProcess engine(with_model(model("zero"), db));
    engine.expect_ready();
    // Under the grammar the zero model fills the first string with "!" until its tokens run out.
    const json lesson = ask(engine, R"({"id":1,"cmd":"lesson","category":"article","fresh":true})");
    EXPECT_EQ(lesson, (json{{"error", "bad lesson JSON: EOF while parsing a string at line 1 column 1300"},
                            {"id", 1},
                            {"ok", false}}));
    EXPECT_EQ(ask(engine, R"({"id":2,"cmd":"lesson","category":"article"})")["lesson"]["title"], "Old");
    // "better" takes its whole limit of "!" and the tokens run out in the next string; the error
    // says where, and never quotes the answer, which echoes the learner's words.
    const json turn = ask(engine, kTurn);
    EXPECT_EQ(turn["error"], "bad chat JSON (EOF while parsing a string at line 1 column 313)");
    EXPECT_EQ(turn["ok"], false);
    EXPECT_TRUE(turn["ms"].is_number_unsigned());
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(kGenerationTimeout), 0);
    RawDb raw(db);
    EXPECT_NE(raw.text("SELECT body FROM lessons").find(R"("title":"Old")"), std::string::npos);
    EXPECT_EQ(raw.integer("SELECT ts FROM lessons"), 1);
}

TEST(LessonsWithTheRandomModel, RepliesKeepTheirShape) {
    TempDir dir;
    EngineProcess engine(with_model(model("random"), dir.file("q.sqlite")));
    engine.expect_ready();
    const json lesson = ask(engine, R"({"id":1,"cmd":"lesson","category":"preposition","level":"B1"})");
    if (lesson["ok"] == true) {
        EXPECT_EQ(lesson["lesson"]["cached"], false);
        EXPECT_GE(lesson["lesson"]["exercises"].size(), 3u);
    } else {
        EXPECT_TRUE(lesson["error"].is_string()) << lesson;
    }
    const json turn = ask(engine, kTurn);
    EXPECT_EQ(turn["id"], 3);
    EXPECT_TRUE(turn["ms"].is_number_unsigned()) << turn;
    if (turn["ok"] == true) {
        for (const char* key : {"better", "reply", "tip", "praise"}) EXPECT_TRUE(turn[key].is_string()) << key;
        for (const char* key : {"natural", "clear", "complete"}) {
            EXPECT_GE(turn[key].get<int>(), 1);
            EXPECT_LE(turn[key].get<int>(), 10);
        }
    } else {
        EXPECT_TRUE(turn["error"].is_string()) << turn;
    }
}

TEST(LessonsWithABrokenModel, TheWorkerHasStopped) {
    TempDir dir;
    const std::string broken = dir.file("broken.gguf");
    std::ofstream(broken) << "this is not a GGUF file";
    EngineProcess engine(with_model(broken, dir.file("q.sqlite")));
    engine.expect_ready();
    for (int id = 100; id < 6100; ++id) {
        const std::string llm = engine.request(R"({"id":)" + std::to_string(id) + R"(,"cmd":"status"})")["llm"];
        if (llm != "loading") break;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(ask(engine, R"({"id":1,"cmd":"lesson","category":"article"})"),
              (json{{"error", "llm worker stopped"}, {"id", 1}, {"ok", false}}));
    EXPECT_EQ(ask(engine, kTurn), (json{{"error", "llm worker stopped"}, {"id", 3}, {"ok", false}}));
}

}  // namespace
}  // namespace quillmore_engine::testing
