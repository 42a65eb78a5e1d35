// Queueing generations: no worker, a stopped worker, a running one; the generate command's reply
// and the clamps of its arguments.
#include "llm/generate.h"

#include "protocol/reply.h"

#include <gtest/gtest.h>

namespace quillmore_engine {
namespace {

using nlohmann::json;

// The callback for cases where no job may run: a call sets the flag. It keeps a reference to the
// caller's variable, so that variable must outlive the callback.
llm::ReplyCallback must_not_run(bool& ran) {
    return [&ran](llm::GenerationResult, std::uint64_t) {
        ran = true;
        return json{};
    };
}

// The missing sender stands for an engine without a worker. The reply is returned directly and
// carries the status text after a fixed beginning.
TEST(LlmGenerateIn, WithoutAWorkerAnswersAtOnceWithTheStatusAndDropsTheCallback) {
    ModelStatus status("model not found: /models/m.gguf");
    bool ran = false;
    EXPECT_EQ(llm_generate_in(std::nullopt, status, 4, "sys", {}, "hi", std::nullopt, 10, false, must_not_run(ran)),
              (json{{"id", 4}, {"ok", false}, {"error", "local model unavailable: model not found: /models/m.gguf"}}));
    EXPECT_FALSE(ran);
}

// The sender is still there but its receiver is destroyed when the inner block ends, so queueing
// fails. The reply then names the stopped worker and not the status text, which says something
// else here.
TEST(LlmGenerateIn, AfterTheWorkerEndedAnswersThatItStopped) {
    ModelStatus status("error: load m: bad");
    auto [tx, rx] = llm::make_channel<llm::Job>();
    { auto gone = std::move(rx); }
    bool ran = false;
    EXPECT_EQ(llm_generate_in(tx, status, 5, "sys", {}, "hi", std::nullopt, 10, false, must_not_run(ran)),
              (json{{"id", 5}, {"ok", false}, {"error", "llm worker stopped"}}));
    EXPECT_FALSE(ran);
}

TEST(LlmGenerateIn, WithAWorkerQueuesTheJobAndGivesNoReplyNow) {
    ModelStatus status("ready");
    auto [tx, rx] = llm::make_channel<llm::Job>();
    // An empty result means that no reply is due yet; the callback in the job will produce it.
    EXPECT_FALSE(llm_generate_in(tx, status, 6, "sys", {{"q", "a"}}, "hi", "root ::= \"x\"", 12, true,
                                 generate_reply(6)));
    auto job = rx.try_recv();
    // The outer get takes the job out of what try_recv returned, the inner one its generate
    // variant. Either throws if something else is held, so an empty channel fails the test here.
    auto& g = std::get<llm::Job::Generate>(std::get<llm::Job>(job).kind).job;
    EXPECT_EQ(g.id, 6u);
    EXPECT_EQ(g.system, "sys");
    EXPECT_EQ(g.shots, (llm::Shots{{"q", "a"}}));
    EXPECT_EQ(g.user, "hi");
    EXPECT_EQ(g.grammar, "root ::= \"x\"");
    EXPECT_EQ(g.max_tokens, 12u);
    EXPECT_TRUE(g.long_context);
    // Calling the queued callback shows that it kept id 6 from the time of queueing.
    EXPECT_EQ(g.reply(std::string("out"), 7), (json{{"id", 6}, {"ok", true}, {"text", "out"}, {"ms", 7}}));
}

// An empty text is still a success and keeps its "text" and "ms" keys. On failure the 12
// milliseconds passed in are dropped.
TEST(GenerateReply, SuccessCarriesTextAndTimeFailureOnlyTheError) {
    auto reply = generate_reply(3);
    EXPECT_EQ(reply(std::string(), 0), (json{{"id", 3}, {"ok", true}, {"text", ""}, {"ms", 0}}));
    EXPECT_EQ(reply(Error{"prompt too long (5000 tokens)"}, 12),
              (json{{"id", 3}, {"ok", false}, {"error", "prompt too long (5000 tokens)"}}));
}

// The JSON type decides before the value does: 10.0 is a floating-point number and gives 400
// although it is whole, while 0 is kept. The largest 64-bit value must be capped before it is
// narrowed, or it would not come out as 1500.
TEST(GenerateArguments, MaxTokensIsANonNegativeIntegerCappedAt1500ElseTheDefault) {
    const std::vector<std::pair<const char*, unsigned>> cases = {
        {"5000", 1500}, {"1500", 1500}, {"1499", 1499}, {"0", 0},       {"400", 400},
        {"-1", 400},    {"10.5", 400},  {"10.0", 400},  {"\"100\"", 400}, {"null", 400},
        {"true", 400},  {"[5]", 400},   {"18446744073709551615", 1500},
    };
    for (const auto& [text, expected] : cases) {
        json value = json::parse(text);
        EXPECT_EQ(llm::generate_max_tokens(&value), expected) << text;
    }
    // A null pointer stands for an argument that was not sent.
    EXPECT_EQ(llm::generate_max_tokens(nullptr), 400u);
}

// Nothing is converted to a boolean: 1 and "yes" count as false, and so does a missing argument.
TEST(GenerateArguments, LongIsTrueOnlyForTheBooleanTrue) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"true", true}, {"false", false}, {"\"yes\"", false}, {"1", false}, {"null", false},
    };
    for (const auto& [text, expected] : cases) {
        json value = json::parse(text);
        EXPECT_EQ(llm::generate_long_context(&value), expected) << text;
    }
    EXPECT_FALSE(llm::generate_long_context(nullptr));
}

}  // namespace
}  // namespace quillmore_engine
