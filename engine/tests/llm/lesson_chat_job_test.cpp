// Lessons and chat turns through an engine whose model worker runs a scripted model: a generated
// lesson is checked, stored and answerable through practice_answer, with its log lines; a coached
// turn drops a stronger version that opens with a preamble.
#include "engine.h"

#include "../test_support.h"
#include "llm/runner.h"
#include "reply_log.h"
#include "scripted_backend.h"
#include "worker_jobs.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillmore_engine::llm::runner {
namespace {

using nlohmann::json;

// Three "choose" exercises come first, then two "fill", so the test can address them by index. The
// title is empty to force a substitute, and the third exercise lists its own answer among the
// wrong ones without being lost.
const char* kLesson = R"({"title":"","explanation":"Use an before a vowel sound.","tips":["Listen to the first sound."],
  "exercises":[
    {"kind":"choose","sentence":"I ate ___ apple for lunch.","answer":"an","wrong":["a"],"why":"Apple starts with a vowel sound."},
    {"kind":"choose","sentence":"She is ___ engineer at our office.","answer":"an","wrong":["a"],"why":"Engineer starts with a vowel sound."},
    {"kind":"choose","sentence":"We saw ___ elephant at the zoo.","answer":"an","wrong":["a","an"],"why":"Elephant starts with a vowel sound."},
    {"kind":"fill","sentence":"He waited for ___ hour at the station.","answer":"an","wrong":["a"],"why":"The h of hour is silent."},
    {"kind":"fill","sentence":"It was ___ honest mistake.","answer":"an","wrong":["the"],"why":"Honest starts with a vowel sound."}]})";

// Requests go in through the engine, pass over the job channel to the worker thread, and come back
// as lines in the shared log. Each test calls start() first, then ask() once per request.
class ScriptedEngine : public ::testing::Test {
protected:
    void start(std::map<std::string, GenerationResult> answers) {
        auto backend = std::make_unique<ScriptedBackend>();
        backend->answers = std::move(answers);
        // The loader ignores the path it is given, so "m.gguf" need not exist. The script is held
        // by a shared pointer because the loader keeps it and the Forward it creates needs it too.
        auto worker = spawn_with(
            [backend = std::shared_ptr<ScriptedBackend>(std::move(backend))](const std::string&, const std::atomic<bool>&) mutable
            -> Result<std::unique_ptr<Backend>> { return std::unique_ptr<Backend>(new Forward(backend)); },
            "m.gguf", worker_runners(db), status, log.writer());
        ASSERT_TRUE(worker.ok());
        // The engine takes the only sender the fixture has, while the thread stays here so that
        // TearDown can join it. Engine and worker write to the same log.
        thread = std::move(worker->thread);
        engine.emplace(Engine::with_rules(db, std::string("m.gguf"), std::move(worker->sender), status, log.writer(),
                                          /*build_rules=*/false));
    }
    void TearDown() override {
        engine.reset();  // closes the job channel, which ends the worker
        // Joining before the engine is gone would wait for a worker that still expects jobs. The
        // condition covers a test whose start() failed before a thread was stored.
        if (thread.joinable()) thread.join();
    }
    json ask(const std::string& line) {
        // Counted before the request is sent, since the reply may arrive at once. The line at this
        // index is then the reply, provided that requests go one at a time and each gives one
        // line.
        const std::size_t before = log.lines().size();
        engine->handle_line(line);
        return log.wait_for(before + 1).at(before);
    }

    // The worker owns its backend; this one hands every call to the script the test set up.
    struct Forward : Backend {
        explicit Forward(std::shared_ptr<ScriptedBackend> s) : script(std::move(s)) {}
        Result<std::string> build_prompt(const std::string& a, const Shots& b, const std::string& c) override {
            return script->build_prompt(a, b, c);
        }
        Result<std::string> generate(const std::string& p, const std::optional<std::string>& g, unsigned n) override {
            return script->generate(p, g, n);
        }
        Result<std::string> generate_aside(const std::string& p, const std::optional<std::string>& g,
                                           unsigned n) override {
            return script->generate_aside(p, g, n);
        }
        Result<std::string> generate_long(const std::string& p, const std::optional<std::string>& g,
                                          unsigned n) override {
            return script->generate_long(p, g, n);
        }
        Result<LogProb> logprob(const std::string& t) override { return script->logprob(t); }
        void clear_memory() override { script->clear_memory(); }
        std::shared_ptr<ScriptedBackend> script;
    };

    // Declared before db, whose initializer needs it, and therefore destroyed after the other
    // members.
    testing::TempDir dir;
    const std::string db = dir.file("q.sqlite");
    SharedModelStatus status = std::make_shared<ModelStatus>("disabled");
    ReplyLog log;
    std::thread thread;
    std::optional<Engine> engine;
};

TEST_F(ScriptedEngine, AGeneratedLessonIsStoredAndItsExercisesAnswerable) {
    start({{"<prompt:Write the lesson now.>", std::string(kLesson)}});
    // Makes the worker print the model's raw answer, which a check below looks for.
    setenv("QUILLMORE_DEBUG_LESSON", "", 1);
    ::testing::internal::CaptureStderr();
    const json reply = ask(R"({"id":42,"cmd":"lesson","category":"article","level":"B1"})");
    // The capture ends as soon as the reply is in, so the log lines expected below must be written
    // before the reply is sent.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // Removed before the first assertion, which could leave the test early. The variable belongs
    // to the whole process, and the next test expects no raw answer in its log.
    unsetenv("QUILLMORE_DEBUG_LESSON");
    ASSERT_EQ(reply["ok"], true) << reply;
    const json& lesson = reply["lesson"];
    EXPECT_EQ(lesson["cached"], false);
    // The model gave an empty title, so the lesson takes one made for its category.
    EXPECT_EQ(lesson["title"], "articles (a, an, the, or no article)");
    EXPECT_EQ(lesson["exercises"].size(), 5u);
    EXPECT_EQ(lesson["exercises"][2]["type"], "choose");
    EXPECT_EQ(lesson["exercises"][3]["type"], "fill");
    // The id is "l", the request's id and the exercise's index from zero: request 42 and the
    // fourth exercise give l42-3.
    EXPECT_EQ(lesson["exercises"][3]["id"], "l42-3");
    EXPECT_NE(errors.find("[lesson] raw article: {\"title\":\"\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("[lesson] article: 5 exercises in "), std::string::npos) << errors;

    // Reads the database file directly, so these checks do not depend on what the engine reports.
    testing::RawDb raw(db);
    EXPECT_EQ(raw.text("SELECT level FROM lessons WHERE category = 'article'"), "B1");
    EXPECT_EQ(ask(R"({"id":43,"cmd":"practice_answer","exercise_id":"l42-3","answer":"an"})")["grade"]["correct"], true);
    // An answered lesson exercise is stored as an attempt under the pattern "lesson|article", next
    // to the exercise type.
    EXPECT_EQ(raw.text("SELECT pattern || ' ' || exercise FROM attempts"), "lesson|article fill");
    // An exercise accepts one answer. The first one used up l42-3, so even the same correct answer
    // is now refused.
    EXPECT_EQ(ask(R"({"id":44,"cmd":"practice_answer","exercise_id":"l42-3","answer":"an"})")["error"],
              "unknown or already answered exercise");
    // Served again from the cache, under the new request's ids.
    const json again = ask(R"({"id":45,"cmd":"lesson","category":"article"})");
    // The worker is not asked for a new lesson, which is why the time below is zero.
    EXPECT_EQ(again["lesson"]["cached"], true);
    EXPECT_EQ(again["ms"], 0);
    // l42-0 was not answered before, yet it is gone: serving the lesson again replaced the ids of
    // request 42 with those of request 45.
    EXPECT_EQ(ask(R"({"id":46,"cmd":"practice_answer","exercise_id":"l42-0","answer":"an"})")["error"],
              "unknown or already answered exercise");
    EXPECT_EQ(ask(R"({"id":47,"cmd":"practice_answer","exercise_id":"l45-0","answer":"an"})")["grade"]["expected"], "an");
}

TEST_F(ScriptedEngine, ALessonThatFailsItsChecksChangesNothing) {
    // The explanation consists of two spaces, which counts as having none.
    start({{"<prompt:Write the lesson now.>", std::string(R"({"title":"t","explanation":"  ","exercises":[]})")}});
    ::testing::internal::CaptureStderr();
    const json reply = ask(R"({"id":5,"cmd":"lesson","category":"article","fresh":true})");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The whole object is compared, so the failure carries no lesson and no time.
    EXPECT_EQ(reply, (json{{"error", "the lesson has no explanation"}, {"id", 5}, {"ok", false}}));
    EXPECT_NE(errors.find("[lesson] article: the lesson has no explanation\n"), std::string::npos) << errors;
    // The log gives the reason for the failure but not the model's answer.
    EXPECT_EQ(errors.find("{\"title\""), std::string::npos) << errors;
    testing::RawDb raw(db);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM lessons"), 0);
}

TEST_F(ScriptedEngine, ACoachedTurnWithoutItsPreamble) {
    const std::string answer = "I fixed the login bug last week.";
    // The key has to equal the rendered prompt exactly. No earlier turns are sent, so nothing
    // follows CONVERSATION, and this is turn 1.
    const std::string prompt = "<prompt:CONVERSATION:\nLAST ANSWER: " + answer + "\nTURN: 1 of 6>";
    // The "better" text is a preamble followed by the learner's own answer, and the reply starts
    // with a speaker's label. Both test how the model's output is tidied.
    const std::string coaching =
        R"({"better":"Here is a better version: I fixed the login bug last week.","natural":8,"clear":9,"complete":4,)"
        R"("tip":"Say how you found the bug.","praise":"Short and clear.","reply":"Interviewer: Nice. How did you find it?"})";
    start({{prompt, coaching}});
    ::testing::internal::CaptureStderr();
    const json reply = ask(json{{"id", 8}, {"cmd", "chat_turn"}, {"scenario", "interview"}, {"answer", answer}}.dump());
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(reply["ok"], true) << reply;
    // The whole suggestion is dropped, not just its preamble. It is not reported as unchanged
    // either, although the rest equals the answer.
    EXPECT_EQ(reply["better"], "");
    EXPECT_EQ(reply["unchanged"], false);
    // The label "Interviewer: " is cut from the reply.
    EXPECT_EQ(reply["reply"], "Nice. How did you find it?");
    EXPECT_EQ(reply["tip"], "Say how you found the bug.");
    EXPECT_EQ(reply["complete"], 4);
    EXPECT_TRUE(reply["ms"].is_number_unsigned());
    EXPECT_NE(errors.find("[chat] dropped the stronger version (preamble)"), std::string::npos) << errors;
    // The log names the reason for dropping the text but repeats none of the learner's words.
    EXPECT_EQ(errors.find("login bug"), std::string::npos) << errors;
}

}  // namespace
}  // namespace quillmore_engine::llm::runner
