// Starting the worker: the status moves from "loading" to "ready", jobs sent while the model
// loads wait for it, a failed load answers them with its error; the llama.cpp backend's loading,
// flags and contexts.
#include "llm/runner.h"

#include "llm/generate.h"
#include "llm/llama_backend.h"
#include "llm/prompt.h"
#include "reply_log.h"
#include "scripted_backend.h"
#include "test_models.h"
#include "test_support.h"
#include "worker_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>

namespace quillmore_engine::llm::runner {
namespace {

using nlohmann::json;

// Polls the status until it reads the expected text (at most a minute).
bool status_becomes(const ModelStatus& status, const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The status is compared before the clock is read, so a text that is already there gives true
    // without any wait.
    while (status.get() != expected) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Lets a test hold the worker in its loading phase: the loader blocks on the promise until the
// test calls release.set_value(), so whatever is sent before that call is sent while the model
// loads.
class Spawn : public ::testing::Test {
protected:
    // A loader that waits until the test lets it finish, with the given outcome.
    BackendLoader gated_loader(std::optional<std::string> error) {
        // The error is copied into the loader, which runs after this function has returned. The
        // fixture is reached through this, so the worker has to be joined before the test ends.
        return [this, error](const std::string&, const std::atomic<bool>&) -> Result<std::unique_ptr<Backend>> {
            // A promise gives out its future only once, so a gated loader can run once per
            // fixture.
            release.get_future().wait();
            if (error) return Error{*error};
            return std::unique_ptr<Backend>(std::make_unique<ScriptedBackend>());
        };
    }

    std::promise<void> release;
    SharedModelStatus status = std::make_shared<ModelStatus>("disabled");
    ReplyLog log;
};

TEST_F(Spawn, JobsSentWhileLoadingRunOnceTheModelIsReady) {
    auto worker = spawn_with(gated_loader(std::nullopt), "m.gguf", worker_runners(std::nullopt), status, log.writer());
    ASSERT_TRUE(worker.ok());
    EXPECT_EQ(status->get(), "loading");  // already when spawn returns
    EXPECT_FALSE(llm_generate_in(worker->sender, *status, 1, "", {}, "hello", std::nullopt, 10, false,
                                 generate_reply(1)));
    // The gate is still closed, so no job can have run yet.
    EXPECT_TRUE(log.lines().empty());
    release.set_value();
    auto lines = log.wait_for(1);
    // Needs no polling: the reply above came from the model, so loading had already ended when it
    // was written.
    EXPECT_EQ(status->get(), "ready");
    ASSERT_EQ(lines.size(), 1u);
    // The scripted backend renders the user message "hello" as "<prompt:hello>" and puts "answer
    // to " before any prompt without a listed answer.
    EXPECT_EQ(lines[0]["text"], "answer to <prompt:hello>");
    { auto gone = std::move(worker->sender); }
    worker->thread.join();
    EXPECT_EQ(status->get(), "ready");  // a worker that ends normally leaves "ready"
}

TEST_F(Spawn, AFailedLoadSetsTheErrorStatusAndAnswersTheJobsThatWaited) {
    auto worker = spawn_with(gated_loader("load m.gguf: not a model file that llama.cpp can load"), "m.gguf",
                             worker_runners(std::nullopt), status, log.writer());
    ASSERT_TRUE(worker.ok());
    ASSERT_TRUE(status_becomes(*status, "loading"));
    // Two kinds of job wait here, a check sent straight to the queue and a generation sent through
    // llm_generate_in, to show that both are answered with the load error under their own ids.
    worker->sender.send(Job{Job::Check{CheckJob{"text", "neutral", {}, {}, 1}}});
    EXPECT_FALSE(llm_generate_in(worker->sender, *status, 2, "", {}, "x", std::nullopt, 10, false, generate_reply(2)));
    release.set_value();
    // The sender is still open here: after a failed load the worker ends by itself. Once it is
    // joined, all its replies are in the log, so lines() can be read without waiting.
    worker->thread.join();
    EXPECT_EQ(status->get(), "error: load m.gguf: not a model file that llama.cpp can load");
    EXPECT_EQ(log.lines(), (std::vector<json>{
                               {{"id", 1}, {"ok", false}, {"error", "load m.gguf: not a model file that llama.cpp can load"}},
                               {{"id", 2}, {"ok", false}, {"error", "load m.gguf: not a model file that llama.cpp can load"}},
                           }));
    // Once the worker has ended, model commands are told it stopped.
    EXPECT_EQ(llm_generate_in(worker->sender, *status, 3, "", {}, "x", std::nullopt, 10, false, generate_reply(3)),
              (json{{"id", 3}, {"ok", false}, {"error", "llm worker stopped"}}));
}

TEST(SpawnLlama, TheZeroModelLoadsAndAnswersAGenerationExactly) {
    auto status = std::make_shared<ModelStatus>("disabled");
    ReplyLog log;
    // Uses the real loader on a small test model, so the replies below come from llama.cpp and not
    // from a script.
    auto worker = spawn(test_model_path("zero"), worker_runners(std::nullopt), status, log.writer());
    ASSERT_TRUE(worker.ok());
    EXPECT_FALSE(llm_generate_in(worker->sender, *status, 7, "S", {}, "U", std::nullopt, 5, false, generate_reply(7)));
    // The grammar allows only "yes" or "no", so this reply cannot be the run of "!" that the free
    // generation gives.
    EXPECT_FALSE(llm_generate_in(worker->sender, *status, 8, "S", {}, "U", "root ::= \"yes\" | \"no\"", 5, true,
                                 generate_reply(8)));
    auto lines = log.wait_for(2);
    EXPECT_EQ(status->get(), "ready");
    ASSERT_EQ(lines.size(), 2u);
    // One "!" for each of the 5 tokens allowed.
    EXPECT_EQ(lines[0]["text"], "!!!!!");
    // The time differs from run to run, so only its type is checked.
    EXPECT_TRUE(lines[0]["ms"].is_number_unsigned());
    EXPECT_EQ(lines[1]["text"], "no");
    { auto gone = std::move(worker->sender); }
    worker->thread.join();
}

TEST(SpawnLlama, AMissingOrBrokenModelFileStopsTheWorkerWithTheLoadError) {
    const quillmore_engine::testing::TempDir dir;
    const std::string broken = dir.file("broken.gguf");
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the worker opens it.
    std::ofstream(broken) << "this is not a GGUF file";
    // A missing file and a file with the wrong content must give the same message, apart from the
    // path.
    for (const std::string& path : {std::string("/nonexistent/model.gguf"), broken}) {
        auto status = std::make_shared<ModelStatus>("disabled");
        ReplyLog log;
        auto worker = spawn(path, worker_runners(std::nullopt), status, log.writer());
        ASSERT_TRUE(worker.ok());
        // Returns without the sender being closed, because the failed load ends the worker.
        worker->thread.join();
        EXPECT_EQ(status->get(), "error: load " + path + ": not a model file that llama.cpp can load");
    }
}

// Loads the zero model once for all the tests of this suite. They share one backend, so a test may
// find the memory an earlier one left and must set up the state it relies on.
class ZeroBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static, so that the flag passed by reference outlives this function, as the backend
        // does.
        static const std::atomic<bool> never{false};
        auto loaded = load_llama_backend(test_model_path("zero"), never);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        // Ownership passes to the raw static pointer, which TearDownTestSuite deletes. If the load
        // fails, the assertion above returns first and the pointer stays null, which delete
        // accepts.
        backend_ = std::move(loaded).value().release();
    }
    static void TearDownTestSuite() { delete backend_; }

    // The loader returns the Backend interface, while the tests also need members such as
    // prompt_cache(). The cast holds because backend_ is only set from load_llama_backend.
    LlamaBackend& backend() { return static_cast<LlamaBackend&>(*backend_); }

    static Backend* backend_;
};
Backend* ZeroBackend::backend_ = nullptr;

TEST_F(ZeroBackend, HasTheFlagsOfAPlainTransformerWithAChatMLTemplate) {
    EXPECT_TRUE(backend().partial_reuse());
    EXPECT_FALSE(backend().thinking_template());
    auto prompt = backend().build_prompt("S", {}, "U");
    ASSERT_TRUE(prompt.ok());
    EXPECT_EQ(*prompt, "<|im_start|>system\nS<|im_end|>\n<|im_start|>user\nU<|im_end|>\n<|im_start|>assistant\n");
}

TEST_F(ZeroBackend, ALongGenerationLeavesTheMainContextAlone) {
    const std::string prompt = *backend().build_prompt("S", {}, "Remember me.");
    ASSERT_TRUE(backend().generate(prompt, std::nullopt, 2).ok());
    // Held by value, so it stays a snapshot of the main context while later calls run.
    const PromptCache before = backend().prompt_cache();
    // Sends the same prompt with a different token limit; if this run used the main context, its
    // record could change and the comparison below would show it.
    auto out = backend().generate_long(prompt, std::nullopt, 3);
    ASSERT_TRUE(out.ok()) << out.error().message;
    EXPECT_EQ(*out, "!!!");
    EXPECT_EQ(backend().prompt_cache(), before);
    backend().clear_memory();
    EXPECT_TRUE(backend().prompt_cache().empty());
}

TEST_F(ZeroBackend, TheLongContextTakesPromptsTooLongForTheMainOne) {
    std::string text;
    // Enough words to overflow the main context while still fitting the long one, which the two
    // calls below show with the same prompt.
    for (int i = 0; i < 5000; ++i) text += " word";
    const std::string prompt = *backend().build_prompt("S", {}, text);
    auto main = backend().generate(prompt, std::nullopt, 1);
    ASSERT_FALSE(main.ok());
    // Only the start of the message is compared, as the rest depends on the sizes.
    EXPECT_EQ(main.error().message.rfind("prompt too long (", 0), 0u);
    auto long_run = backend().generate_long(prompt, std::nullopt, 1);
    ASSERT_TRUE(long_run.ok()) << long_run.error().message;
    EXPECT_EQ(*long_run, "!");
}

// The natural pass runs in the main context's side sequence: the deep check's prompt stays in
// memory. The random model's answers depend on every token in memory, so a prefix that was kept
// in the record but lost in the memory would change the answer.
TEST(SideSequence, TheNaturalPassLeavesTheMainPrefixInPlace) {
    static const std::atomic<bool> never{false};
    auto loaded = load_llama_backend(test_model_path("random"), never);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    auto& backend = static_cast<LlamaBackend&>(**loaded);
    const std::string check = *backend.build_prompt("You are a careful English writing tutor.", {}, "TEXT: I has a cat.");
    // Kept as the reference answer. The same prompt is run again after the side work and has to
    // give the same text.
    const auto first = backend.generate(check, std::nullopt, 12);
    ASSERT_TRUE(first.ok()) << first.error().message;
    const PromptCache main = backend.prompt_cache();

    ASSERT_TRUE(backend.generate_aside(*backend.build_prompt("Rewrite it.", {}, "I has a cat."), std::nullopt, 8).ok());
    EXPECT_FALSE(backend.side_cache().empty());
    // Scoring uses the side sequence as well: the record left by generate_aside is gone after the
    // two calls, while the main one must stay.
    ASSERT_TRUE(backend.logprob("I has a cat.").ok());
    ASSERT_TRUE(backend.logprob("I have a cat.").ok());
    EXPECT_TRUE(backend.side_cache().empty());
    ASSERT_TRUE(backend.generate_aside(*backend.build_prompt("Explain it.", {}, "has -> have"), std::nullopt, 8).ok());
    // By now two side generations and two scorings have run beside the main prompt.
    EXPECT_EQ(backend.prompt_cache(), main);

    const auto again = backend.generate(check, std::nullopt, 12);
    ASSERT_TRUE(again.ok());
    // The equal record above is not enough by itself; equal text shows that the memory behind it
    // is intact too.
    EXPECT_EQ(*again, *first);
    EXPECT_TRUE(backend.side_cache().empty()) << "the main sequence takes back the side's cells";

    // A side use that cannot fit beside the main sequence takes the whole context.
    std::string words;
    // Chosen to be too long to sit beside the main prompt but short enough to fit when the side
    // has the context to itself, so the call below still succeeds.
    for (int i = 0; i < 4070; ++i) words += " word";
    ASSERT_TRUE(backend.generate_aside(*backend.build_prompt("S", {}, words), std::nullopt, 4).ok());
    EXPECT_TRUE(backend.prompt_cache().empty());
    // The side record has to cover the whole long prompt: more than the 4070 repeated words, since
    // the template's markers and the system text add tokens.
    EXPECT_GT(backend.side_cache().size(), 4070u);
}

TEST(ChatTemplateText, IsTheGgufValueOrEmptyWithoutOne) {
    install_library_log_filter();
    llama_model_params params = llama_model_default_params();
    // Loads the vocabulary and metadata without the weights, which is enough to read a chat
    // template.
    params.vocab_only = true;
    llama_model* zero = llama_model_load_from_file(test_model_path("zero").c_str(), params);
    // The directory macro must expand to a string literal, since it is joined to the file name at
    // compile time.
    llama_model* qwen2 = llama_model_load_from_file(LLAMA_VOCAB_DIR "/ggml-vocab-qwen2.gguf", params);
    llama_model* gpt2 = llama_model_load_from_file(LLAMA_VOCAB_DIR "/ggml-vocab-gpt-2.gguf", params);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(qwen2, nullptr);
    ASSERT_NE(gpt2, nullptr);
    EXPECT_EQ(chat_template_text(zero).rfind("{% for message in messages %}{{'<|im_start|>'", 0), 0u);
    const std::string long_template = chat_template_text(qwen2);  // read again with a larger buffer
    EXPECT_GT(long_template.size(), 256u);
    // llama.cpp's own pointer to the default template is the reference, so a copy cut short by a
    // small buffer would fail here.
    EXPECT_EQ(long_template, llama_model_chat_template(qwen2, nullptr));
    // A model without a template gives an empty string and not an error.
    EXPECT_EQ(chat_template_text(gpt2), "");
    // Without a template: no think block, and the prompt takes the ChatML form.
    EXPECT_FALSE(is_thinking_template(chat_template_text(gpt2)));
    EXPECT_EQ(*build_prompt(gpt2, "S", {}, "U", false),
              "<|im_start|>system\nS<|im_end|>\n<|im_start|>user\nU<|im_end|>\n<|im_start|>assistant\n");
    // The models are freed last, because the calls above still read from them.
    llama_model_free(zero);
    llama_model_free(qwen2);
    llama_model_free(gpt2);
}

}  // namespace
}  // namespace quillmore_engine::llm::runner
