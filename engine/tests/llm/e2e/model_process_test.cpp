// The model commands through the real binary with the test models: the status from "loading" to
// "ready", generate with its clamps and grammars, superseded deep checks, model files that are
// missing or broken, prompts too long for the context, and shutdown while the model works.
#include "model_requests.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <thread>

namespace quillmore_engine::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

EngineOptions with_model(const std::string& path) {
    return EngineOptions{{"--model", path}, {{"QUILLMORE_MODEL", std::nullopt}}};
}

// Asks for the status until it is no longer "loading"; gives the first other value.
std::string status_after_loading(EngineProcess& engine) {
    for (int id = 1000; id < 1000 + 6000; ++id) {
        auto status = engine.request(line(id, "status"));
        const std::string llm = status["llm"];
        if (llm != "loading") return llm;
        std::this_thread::sleep_for(10ms);
    }
    return "still loading";
}

json generate(EngineProcess& engine, int id, json keys) {
    engine.write_line(line(id, "generate", std::move(keys)));
    return engine.read_json(kGenerationTimeout);
}

TEST(ModelProcess, TheStatusMovesFromLoadingToReady) {
    EngineProcess engine(with_model(model("zero")));
    engine.expect_ready();
    EXPECT_EQ(status_after_loading(engine), "ready");
    auto status = engine.request(line(1, "status"));
    EXPECT_EQ(status["model"], model("zero"));
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
    const std::string log = engine.error_output();
    EXPECT_NE(log.find("[llm] loaded " + model("zero") + " in "), std::string::npos) << log;
    EXPECT_NE(log.find("s (partial kv reuse: true, thinking template: false)\n"), std::string::npos) << log;
}

TEST(ModelProcess, GenerateGivesTheZeroModelsExactOutputs) {
    EngineProcess engine(with_model(model("zero")));
    engine.expect_ready();
    // Every logit of the zero model is 0: greedy output is token 0, "!", until the budget ends;
    // under a grammar it is the lowest token id the grammar allows.
    const std::vector<std::pair<json, std::string>> cases = {
        {{{"text", "Hi"}, {"max_tokens", 5}}, "!!!!!"},
        {{{"text", "Hi"}, {"max_tokens", 0}}, ""},
        {{{"text", "Hi"}, {"system", "Answer yes or no."}, {"grammar", "root ::= \"yes\" | \"no\""}}, "no"},
        {{{"text", "Hi"}, {"grammar", "root ::= \"{}\" [a-z]*"}, {"max_tokens", 50}}, "{}"},
        {{{"text", "Hi"}, {"max_tokens", 3}, {"long", true}}, "!!!"},
        {{{"text", "Hi"}, {"max_tokens", 3}, {"long", "yes"}}, "!!!"},
    };
    int id = 1;
    for (const auto& [keys, text] : cases) {
        auto reply = generate(engine, id, keys);
        EXPECT_EQ(reply["id"], id);
        EXPECT_EQ(reply["ok"], true) << keys.dump() << " -> " << reply.dump();
        EXPECT_EQ(reply["text"], text) << keys.dump();
        EXPECT_TRUE(reply["ms"].is_number_unsigned()) << reply.dump();
        ++id;
    }
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
}

// The token budget shows in the context check: a prompt of n tokens is taken when n plus the
// budget fits the 4096 tokens of the main context. A grammar ends each answer after two tokens.
TEST(ModelProcess, TheTokenBudgetIsClampedAndDefaultsTo400) {
    EngineProcess engine(with_model(model("zero")));
    engine.expect_ready();
    int id = 1;
    // The size of a prompt, read from the refusal of a budget that cannot fit.
    auto prompt_tokens = [&](const std::string& text) -> long {
        auto reply = generate(engine, id++, {{"text", text}, {"max_tokens", 1500}, {"grammar", "root ::= \"no\""}});
        const std::string error = reply.value("error", "");
        if (error.rfind("prompt too long (", 0) != 0) return -1;
        return std::stol(error.substr(17));
    };
    auto words = [](long k) {
        std::string text;
        for (long i = 0; i < k; ++i) text += " word";
        return text;
    };
    const long n3000 = prompt_tokens(words(3000));
    ASSERT_GT(n3000, 3000) << "each \" word\" is one token";
    // A prompt that leaves exactly 400 tokens, and one that leaves exactly 1500.
    const std::string leaves_400 = words(3000 + (4096 - 400) - n3000);
    const std::string leaves_1500 = words(3000 + (4096 - 1500) - n3000);
    ASSERT_EQ(prompt_tokens(leaves_400), 4096 - 400);

    struct Case {
        const std::string* text;
        json max_tokens;  // null: the key is left out
        bool taken;
    };
    const Case cases[] = {
        {&leaves_400, nullptr, true},  {&leaves_400, 400, true},    {&leaves_400, 401, false},
        {&leaves_400, -1, true},       {&leaves_400, 10.5, true},   {&leaves_400, "100", true},
        {&leaves_400, 5000, false},    {&leaves_1500, 5000, true},  {&leaves_1500, 1500, true},
        {&leaves_1500, 1501, true},    {&leaves_400, 0, true},
    };
    for (const Case& c : cases) {
        json keys = {{"text", *c.text}, {"grammar", "root ::= \"no\""}};
        if (!c.max_tokens.is_null()) keys["max_tokens"] = c.max_tokens;
        auto reply = generate(engine, id++, keys);
        EXPECT_EQ(reply["ok"], c.taken) << "max_tokens " << c.max_tokens.dump() << ": " << reply.dump();
        if (c.taken) {
            EXPECT_EQ(reply["text"], c.max_tokens == 0 ? "" : "no");
        }
    }
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
}

TEST(ModelProcess, TheRandomModelsGrammarConstrainedOutputsAlwaysParse) {
    EngineProcess engine(with_model(model("random")));
    engine.expect_ready();
    const std::string grammar = R"(
root   ::= "{" ws "\"items\"" ws ":" ws "[" ws item ( ws "," ws item ){0,2} ws "]" ws "}"
item   ::= "{" ws "\"word\"" ws ":" ws string ws "," ws "\"ok\"" ws ":" ws ( "true" | "false" ) ws "}"
string ::= "\"" ( [^"\\\x7F\x00-\x1F] | "\\" ( ["\\/bfnrt] | "u" [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] ) ){0,12} "\""
ws     ::= | " " | "\n" [ \t]{0,4}
)";
    const char* texts[] = {"List some words.", "Ünïcödé?"};
    int id = 1;
    for (const char* text : texts) {
        auto reply = generate(engine, id++, {{"text", text}, {"grammar", grammar}, {"max_tokens", 400}});
        ASSERT_EQ(reply["ok"], true) << reply.dump();
        auto parsed = json::parse(reply["text"].get<std::string>(), nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << reply["text"];
        ASSERT_TRUE(parsed["items"].is_array()) << reply["text"];
        for (const auto& item : parsed["items"]) {
            EXPECT_TRUE(item["word"].is_string());
            EXPECT_TRUE(item["ok"].is_boolean());
        }
    }
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
}

TEST(ModelProcess, AGrammarThatDoesNotParseIsAnErrorReplyAndTheEngineGoesOn) {
    EngineProcess engine(with_model(model("zero")));
    engine.expect_ready();
    auto reply = generate(engine, 1, {{"text", "Hi"}, {"grammar", "root ::= (\"a\""}});
    EXPECT_EQ(reply, (json{{"id", 1}, {"ok", false}, {"error", "grammar: not a usable GBNF grammar with a rule named root"}}));
    auto next = generate(engine, 2, {{"text", "Hi"}, {"max_tokens", 2}});
    EXPECT_EQ(next["text"], "!!");
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
}

TEST(ModelProcess, APromptTooLongForTheMainContextFailsAndTheLongContextTakesIt) {
    EngineProcess engine(with_model(model("zero")));
    engine.expect_ready();
    std::string text;
    for (int i = 0; i < 5000; ++i) text += " word";
    auto refused = generate(engine, 1, {{"text", text}, {"max_tokens", 1}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["error"].get<std::string>().rfind("prompt too long (", 0), 0u) << refused.dump();
    EXPECT_FALSE(refused.contains("ms"));
    auto taken = generate(engine, 2, {{"text", text}, {"max_tokens", 1}, {"long", true}});
    EXPECT_EQ(taken["ok"], true) << taken.dump();
    EXPECT_EQ(taken["text"], "!");
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
    const std::string log = engine.error_output();
    EXPECT_NE(log.find("[llm] generate 1 failed: prompt too long ("), std::string::npos) << log;
    EXPECT_NE(log.find("[llm] generate 1 in "), std::string::npos) << log;  // a failure is timed too
    EXPECT_NE(log.find("[llm] generate 2 in "), std::string::npos) << log;
}

TEST(ModelProcess, ANewerDeepCheckSupersedesTheOnesWaitingWithIt) {
    EngineProcess engine(with_model(model("zero")));
    engine.expect_ready();
    ASSERT_EQ(status_after_loading(engine), "ready");
    // A long generation keeps the worker busy while three checks arrive; they are taken together.
    engine.write_line(line(1, "generate", {{"text", "Hi"}, {"max_tokens", 400}}));
    std::this_thread::sleep_for(100ms);
    for (int id = 2; id <= 4; ++id) engine.write_line(line(id, "check_deep", {{"text", "I has a cat."}}));
    std::vector<int> order;
    std::map<int, json> replies;
    for (int i = 0; i < 4; ++i) {
        json reply = engine.read_json(kGenerationTimeout);
        order.push_back(reply["id"].get<int>());
        replies[order.back()] = reply;
    }
    // The superseded answers come, in arrival order, before the newest check's own.
    auto position = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    EXPECT_LT(position(2), position(3));
    EXPECT_LT(position(3), position(4));
    EXPECT_EQ(replies[1]["text"], std::string(400, '!'));
    const json superseded = {{"ok", true}, {"superseded", true}, {"issues", json::array()}};
    for (int id : {2, 3}) {
        json expected = superseded;
        expected["id"] = id;
        EXPECT_EQ(replies[id], expected);
    }
    EXPECT_FALSE(replies[4].contains("superseded")) << replies[4].dump();
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
}

TEST(ModelProcess, AMissingModelFileMeansNoWorker) {
    EngineProcess engine(with_model("/nowhere/model.gguf"));
    engine.expect_ready();
    EXPECT_EQ(engine.request(line(1, "status"))["llm"], "model not found: /nowhere/model.gguf");
    EXPECT_EQ(engine.request(line(2, "generate", {{"text", "Hi"}})),
              (json{{"id", 2}, {"ok", false}, {"error", "local model unavailable: model not found: /nowhere/model.gguf"}}));
    EXPECT_EQ(engine.request(line(3, "check_deep", {{"text", "Hi"}})),
              (json{{"id", 3}, {"ok", true}, {"issues", json::array()}, {"llm", "model not found: /nowhere/model.gguf"}}));
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
}

TEST(ModelProcess, ABrokenModelFileStopsTheWorkerAndAnswersWhatWaited) {
    TempDir dir;
    const std::string path = dir.file("broken.gguf");
    std::ofstream(path) << "GGUF but not really";
    const std::string error = "load " + path + ": not a model file that llama.cpp can load";
    EngineProcess engine(with_model(path));
    engine.expect_ready();
    EXPECT_EQ(status_after_loading(engine), "error: " + error);
    // The worker has ended: model commands are told it stopped.
    EXPECT_EQ(engine.request(line(1, "generate", {{"text", "Hi"}})),
              (json{{"id", 1}, {"ok", false}, {"error", "llm worker stopped"}}));
    EXPECT_EQ(engine.request(line(2, "check_deep", {{"text", "Hi"}})),
              (json{{"id", 2}, {"ok", false}, {"error", "llm worker stopped"}}));
    EXPECT_EQ(engine.request(line(3, "rewrite", {{"text", "I has a cat."}, {"style", "formal"}})),
              (json{{"id", 3}, {"ok", false}, {"error", "llm worker stopped"}}));
    EXPECT_EQ(engine.request(line(4, "explain", {{"original", "has"}, {"replacement", "have"}})),
              (json{{"id", 4}, {"ok", false}, {"error", "llm worker stopped"}}));
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
    EXPECT_NE(engine.error_output().find("[llm] worker stopped: " + error + "\n"), std::string::npos);
}

// The app kills an engine that has not exited 3 s after "shutdown". Two long generations and a fix
// chain waiting for the model's verdict must not keep it that long, and the chain is still recorded.
TEST(ModelProcess, ShutdownStopsTheRunningGenerationAndRecordsTheWaitingFixChain) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    EngineProcess engine(EngineOptions{{"--model", model("zero"), "--db", db}, {{"QUILLMORE_MODEL", std::nullopt}}});
    engine.expect_ready();
    ASSERT_EQ(status_after_loading(engine), "ready");
    // The rules see no mistake in "I got a cat", so the chain waits for the model's verdict.
    const json fixes = json::array({{{"category", "word_choice"}, {"kind", "grammar"}, {"source", "llm"},
                                     {"original", "got"}, {"replacement", "have"}, {"message", "Use have."},
                                     {"outcome", "accepted"}}});
    engine.write_raw(line(1, "generate", {{"text", "Hi"}, {"max_tokens", 1500}}) + "\n" +
                     line(2, "generate", {{"text", "Hi"}, {"max_tokens", 1500}}) + "\n" +
                     line(3, "feedback_chain", {{"before", "I got a cat"}, {"after", "I have a cat"}, {"fixes", fixes}}) +
                     "\n");
    std::this_thread::sleep_for(200ms);  // the first generation is running
    const auto shutdown_sent = std::chrono::steady_clock::now();
    engine.write_line(line(4, "shutdown"));
    std::map<int, json> replies;
    while (auto next = engine.read_line(kGenerationTimeout)) {
        json reply = json::parse(*next);
        replies[reply["id"].get<int>()] = reply;
    }
    EXPECT_EQ(engine.wait_exit(3s), 0);
    const auto exit_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - shutdown_sent).count();
    EXPECT_LT(exit_ms, 3000) << "the app would have killed the engine";
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[4], (json{{"id", 4}, {"ok", true}}));
    for (int id : {1, 2}) EXPECT_EQ(replies[id], (json{{"id", id}, {"ok", false}, {"error", "llm worker stopped"}}));
    // Without the model's verdict the chain takes the rules' word: no mistake, so style.
    EXPECT_EQ(replies[3],
              (json{{"id", 3}, {"ok", true}, {"result", "style"}, {"original", "got"}, {"replacement", "have"}}));
    RawDb raw(db);
    EXPECT_EQ(raw.text("SELECT group_concat(outcome, ',') FROM (SELECT outcome FROM events ORDER BY id)"),
              "chained,style");
}

// The end of the input stops the worker the same way.
TEST(ModelProcess, TheEndOfInputStopsTheRunningGeneration) {
    EngineProcess engine(with_model(model("zero")));
    engine.expect_ready();
    ASSERT_EQ(status_after_loading(engine), "ready");
    engine.write_line(line(1, "generate", {{"text", "Hi"}, {"max_tokens", 1500}}));
    std::this_thread::sleep_for(200ms);  // the generation is running
    engine.write_line(line(2, "check_deep", {{"text", "Hi"}}));
    engine.close_input();
    EXPECT_EQ(engine.read_json(3s), (json{{"id", 1}, {"ok", false}, {"error", "llm worker stopped"}}));
    // The check that never ran is dropped with the engine.
    EXPECT_FALSE(engine.read_line(3s));
    EXPECT_EQ(engine.wait_exit(3s), 0);
}

}  // namespace
}  // namespace quillmore_engine::testing
