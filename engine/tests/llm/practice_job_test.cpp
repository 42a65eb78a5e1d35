// The worker's practice-sentence job over a scripted model: the sentences that pass the checks are
// stored with the source "generated" in the worker's own store, failures store nothing and clear
// the model's memory, and each outcome leaves its line on standard error.
#include "llm/runner.h"

#include "../test_support.h"
#include "llm/generate.h"
#include "reply_log.h"
#include "scripted_backend.h"
#include "worker_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace quillmore_engine::llm::runner {
namespace {

using nlohmann::json;

// Runs practice-sentence jobs on a real worker thread whose model is a ScriptedBackend, then
// checks what each job leaves behind: rows in the SQLite store, the calls the backend recorded and
// the text on standard error. The fixture's run() does the whole cycle: it scripts the answer,
// starts the worker, sends the job, sends a plain generation as an end marker, closes the queue
// and joins. Test and worker share the backend through a shared_ptr, so its calls can be read
// during and after the run. Answers are keyed by the rendered prompt, so the scripted one is found
// only while the job's user message is exactly "Write the sentences now.".
constexpr const char* kPracticePrompt = "<prompt:Write the sentences now.>";

// Hands the worker a backend that the test keeps, so its calls can be read while the worker runs.
class SharedBackend : public Backend {
public:
    // The loader must hand over a unique_ptr, which gives the worker sole ownership. Only this
    // wrapper is given away; the ScriptedBackend inside stays alive as long as the fixture holds
    // its own shared_ptr.
    explicit SharedBackend(std::shared_ptr<ScriptedBackend> inner) : inner_(std::move(inner)) {}
    Result<std::string> build_prompt(const std::string& system, const Shots& shots, const std::string& user) override {
        return inner_->build_prompt(system, shots, user);
    }
    Result<std::string> generate(const std::string& prompt, const std::optional<std::string>& grammar,
                                 unsigned max_tokens) override {
        return inner_->generate(prompt, grammar, max_tokens);
    }
    Result<std::string> generate_aside(const std::string& prompt, const std::optional<std::string>& grammar,
                                       unsigned max_tokens) override {
        return inner_->generate_aside(prompt, grammar, max_tokens);
    }
    Result<std::string> generate_long(const std::string& prompt, const std::optional<std::string>& grammar,
                                      unsigned max_tokens) override {
        return inner_->generate_long(prompt, grammar, max_tokens);
    }
    Result<LogProb> logprob(const std::string& text) override { return inner_->logprob(text); }
    void clear_memory() override { inner_->clear_memory(); }

private:
    std::shared_ptr<ScriptedBackend> inner_;
};

// The first field joins the category, the wrong form and the right form. The tests look for that
// same text in the pattern column and in the log lines, so a change here must be made there too.
practice::Item depend_item() {
    return practice::Item{"preposition|depend of=>depend on", "preposition", "depend of", "depend on", "Say depend on.",
                          2, 0, 0, 0};
}

class PracticeJob : public ::testing::Test {
protected:
    // Runs one practice job to its end on a worker over the scripted model, then stops the worker;
    // gives what the worker wrote on standard error.
    std::string run(practice::Item item, std::optional<std::string> db, GenerationResult answer) {
        // emplace keeps an answer already listed for this prompt, so a second run() in one test
        // needs a new backend to get its own answer.
        backend->answers.emplace(kPracticePrompt, std::move(answer));
        ::testing::internal::CaptureStderr();
        // The loader reads the backend member through this when the worker calls it, so the member
        // must not be replaced until the worker has been joined.
        auto worker = spawn_with(
            [this](const std::string&, const std::atomic<bool>&) -> Result<std::unique_ptr<Backend>> {
                return std::unique_ptr<Backend>(std::make_unique<SharedBackend>(backend));
            },
            "m.gguf", worker_runners(std::move(db)), status, log.writer());
        EXPECT_TRUE(worker.ok());
        worker->sender.send(Job{Job::PracticeSentences{std::move(item), std::string("B1"), std::nullopt, 4}});
        // Once the job's generation has started, a generation sent after it runs when the job is done.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // Polls the recorded calls, since the job gives the test no other signal that it has
        // started. After a minute the run goes on, and the caller's checks then show what
        // happened.
        while (!generated() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // An empty return means the request was queued; a refused one would come back at once as
        // an error reply.
        EXPECT_FALSE(llm_generate_in(worker->sender, *status, 9, "", {}, "after", std::nullopt, 5, false,
                                     generate_reply(9)));
        // Waits for the marker's reply. The log must hold no line from an earlier run, or this
        // would return before the job is done.
        log.wait_for(1);
        { auto gone = std::move(worker->sender); }
        // The sender moved into the block above was destroyed at its end, which closes the queue
        // and lets the worker finish; with a sender still open the join could wait forever.
        // Standard error is collected after the join, so it holds all that the worker wrote.
        worker->thread.join();
        return ::testing::internal::GetCapturedStderr();
    }

    // Compares only the start, because a recorded call goes on with its grammar and token limit,
    // as in "generate <prompt:...> [grammar ..., 900]". The space after "generate" keeps
    // generate_aside and generate_long from matching.
    bool generated() const {
        for (const std::string& call : backend->calls()) {
            if (call.rfind(std::string("generate ") + kPracticePrompt, 0) == 0) return true;
        }
        return false;
    }

    // calls() returns a new copy each time, so one copy is kept for both iterators to come from
    // the same vector.
    bool memory_cleared() const {
        const auto calls = backend->calls();
        return std::find(calls.begin(), calls.end(), "clear_memory") != calls.end();
    }

    std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
    SharedModelStatus status = std::make_shared<ModelStatus>("disabled");
    ReplyLog log;
    testing::TempDir dir;
    // Must stay below dir: members are initialised in the order they are declared, and this one
    // uses dir.
    const std::string db = dir.file("q.sqlite");
};

// Only the first entry pairs the item's wrong "depend of" with its right "depend on". The second
// answers with another verb, and in the third the wrong text is the right form, differing from the
// answer only in its capital.
const char* kThreeEntries = R"({"items":[
    {"before":"We ","answer":"depend on","wrong":"depend of","after":" our suppliers."},
    {"before":"We ","answer":"rely on","wrong":"depend of","after":" our suppliers."},
    {"before":"They ","answer":"Depend on","wrong":"depend on","after":" it."}]})";

TEST_F(PracticeJob, KeepsTheSentencesThatPassInTheWorkersStore) {
    const std::string errors = run(depend_item(), db, std::string(kThreeEntries));
    testing::RawDb raw(db);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM examples"), 1);
    EXPECT_EQ(raw.text("SELECT pattern || '|' || source || '|' || before || '|' || wrong || '|' || answer || '|' || "
                       "after FROM examples"),
              "preposition|depend of=>depend on|generated|We |depend of|depend on| our suppliers.");
    // The number counts the sentences kept, 1 of the 3 offered. The search text stops at "in ", so
    // what follows is not compared.
    EXPECT_NE(errors.find("[llm] 1 practice sentences for preposition|depend of=>depend on in "), std::string::npos)
        << errors;
    EXPECT_FALSE(memory_cleared());
    // The prompt and grammar the job asked with.
    const auto calls = backend->calls();
    // Stops the test here if a call is missing, as the lines below index calls[0], the
    // build_prompt, and calls[1], the generate.
    ASSERT_GE(calls.size(), 2u);
    // The level comes from the job, and its empty native language is written as "unknown".
    EXPECT_NE(calls[0].find("(level: B1; native language: unknown)"), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find("[grammar \nroot   ::= \"{\" ws \"\\\"items\\\"\""), std::string::npos) << calls[1];
    EXPECT_NE(calls[1].find(", 900]"), std::string::npos) << calls[1];
}

TEST_F(PracticeJob, AFailureStoresNothingAndClearsTheModelsMemory) {
    struct Case {
        practice::Item item;
        GenerationResult answer;
        std::string line;
    };
    practice::Item no_group{"vocab|umm", "vocab", "umm", "", "", 2, 0, 0, 0};
    // The cases fail for different reasons: a reply with text after its closing brace, an item
    // that is refused although the reply is the usual one, and an error from the backend itself.
    const Case cases[] = {
        {depend_item(), std::string("{\"items\":[]} and more"),
         "[llm] practice sentences for preposition|depend of=>depend on failed: bad exercise JSON: trailing characters"},
        {no_group, std::string(kThreeEntries), "[llm] practice sentences for vocab|umm failed: unknown word group"},
        {depend_item(), Error{"decode: out of memory"},
         "[llm] practice sentences for preposition|depend of=>depend on failed: decode: out of memory"},
    };
    for (const Case& c : cases) {
        // A new backend lets emplace take this case's answer and drops the "clear_memory" recorded
        // by the case before, which would make the check below pass by itself.
        backend = std::make_shared<ScriptedBackend>();
        // Gives the log a new, empty state, so that wait_for(1) in run() waits for this case's
        // marker.
        log = ReplyLog();
        const std::string errors = run(c.item, db, c.answer);
        EXPECT_NE(errors.find(c.line), std::string::npos) << errors;
        EXPECT_TRUE(memory_cleared()) << c.line;
        testing::RawDb raw(db);
        // The cases share one database file, so a row stored by an earlier case would show here
        // too.
        EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM examples"), 0);
    }
}

TEST_F(PracticeJob, WithoutAStoreTheSentencesAreCheckedAndDropped) {
    const std::string errors = run(depend_item(), std::nullopt, std::string(kThreeEntries));
    EXPECT_TRUE(generated());
    // Neither the success line nor the failure line may appear, since both contain these words;
    // generated() shows that the model was asked all the same.
    EXPECT_EQ(errors.find("practice sentences"), std::string::npos) << errors;
}

}  // namespace
}  // namespace quillmore_engine::llm::runner
