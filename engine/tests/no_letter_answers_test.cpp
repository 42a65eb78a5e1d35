// Answers of the model that pass every other check but hold no letter at all: the explanation,
// meaning, translation and rewrite commands fail them, log them and do not cache them.
#include "assist/explain.h"
#include "assist/meaning.h"
#include "assist/rewrite.h"

#include "generation_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillmore_engine {
namespace {

using nlohmann::json;

using Handler = std::function<Reply(const protocol::Request&, const std::optional<llm::JobSender>&, const ModelStatus&)>;

struct Case {
    const char* name;
    json request;
    Handler handle;
    std::string answer;      // long enough, not chatty, not the text: only the letters are missing
    std::string log_prefix;  // the start of the line on standard error
};

protocol::Request decoded(const json& keys) { return *protocol::decode_request(keys.dump()); }

TEST(NoLetterAnswers, AreFailuresThatAreLoggedAndNotCached) {
    const std::string bangs(180, '!');
    const Case cases[] = {
        {"meaning of a word", {{"cmd", "meaning"}, {"text", "nl-bank"}}, meaning::handle,
         R"({"part_of_speech":"noun","meaning":")" + bangs + R"(","example":"! ! ! !"})", "[meaning] rejected ("},
        {"meaning of a text", {{"cmd", "meaning"}, {"text", "The nl launch was pushed back again."}}, meaning::handle,
         R"({"meaning":"?? -- 12 34 ... ¿¡ 5678","phrases":[]})", "[meaning] rejected ("},
        {"translation",
         {{"cmd", "meaning"}, {"text", "nl-river"}, {"translate", true}, {"native_language", "Spanish"}},
         meaning::handle, R"({"translation":"…… 〜〜 !!!"})", "[meaning] rejected ("},
        {"explanation", {{"cmd", "explain"}, {"original", "nl-has"}, {"replacement", "have"}}, explain::handle,
         R"({"explanation":")" + bangs + R"(","example":"I have a cat."})", "[explain] "},
        {"rewrite", {{"cmd", "rewrite"}, {"text", "I has a cat."}, {"style", "natural"}}, rewrite::handle,
         R"({"text":"!!!!!!!!!!!!"})", "[engine] rewrite rejected ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::GenerationCapture worker;
        json keys = c.request;
        keys["id"] = 7;
        worker.answer(c.handle(decoded(keys), worker.sender, worker.status));
        ASSERT_TRUE(worker.replies.empty()) << worker.replies.front();
        auto job = worker.take();
        ASSERT_TRUE(job);
        ::testing::internal::CaptureStderr();
        const json reply = job->reply(c.answer, 3);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(reply["ok"], false) << reply;
        EXPECT_EQ(reply["error"], "The local model gave no usable answer.") << reply;
        EXPECT_EQ(log.rfind(c.log_prefix, 0), 0u) << log;
        EXPECT_EQ(log.find(c.answer.substr(0, 16)), std::string::npos) << "the answer echoes the user's text: " << log;
        // Not cached: the same request goes to the model again.
        worker.answer(c.handle(decoded(keys), worker.sender, worker.status));
        EXPECT_TRUE(worker.replies.empty());
        EXPECT_TRUE(worker.take());
    }
}

// Letters of any script are an answer.
TEST(NoLetterAnswers, LettersOfAnotherScriptAreAnAnswer) {
    testing::GenerationCapture worker;
    worker.answer(meaning::handle(
        decoded({{"id", 1}, {"cmd", "meaning"}, {"text", "nl-tea"}, {"translate", true}, {"native_language", "Russian"}}),
        worker.sender, worker.status));
    auto job = worker.take();
    ASSERT_TRUE(job);
    const json reply = job->reply(std::string(R"({"translation":"чай"})"), 3);
    EXPECT_EQ(reply["ok"], true) << reply;
    EXPECT_EQ(reply["translation"], "чай");
}

}  // namespace
}  // namespace quillmore_engine
