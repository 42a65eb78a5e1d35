// Model speed on the random test model: prompt decoding and generation in tokens per second,
// free and under a JSON grammar; and the engine's time to its ready line with and without a model
// to load, and with one that is still loading, which should not differ: the model loads on the
// worker thread; and a prompt decoded again after the same prompt, which keeps its prefix.
// Run: build/bench/llm_bench
#include "assist/deep_check.h"
#include "assist/tone.h"
#include "llm/generation.h"
#include "llm/llama_backend.h"
#include "llm/prompt.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using quillmore_engine::llm::Backend;
using quillmore_engine::llm::LlamaBackend;

LlamaBackend& random_backend() {
    static std::unique_ptr<Backend> backend = [] {
        static const std::atomic<bool> never{false};
        auto loaded =
            quillmore_engine::llm::load_llama_backend(std::string(QUILLMORE_TEST_MODEL_DIR) + "/random.gguf", never);
        if (!loaded) throw std::runtime_error(loaded.error().message);
        return std::move(loaded).value();
    }();
    return static_cast<LlamaBackend&>(*backend);
}

std::string prompt_of_words(int words) {
    std::string user;
    for (int i = 0; i < words; ++i) user += i % 7 == 0 ? " budget" : " we agree";
    return *random_backend().build_prompt("You are a careful English writing tutor.", {}, user);
}

const char* json_grammar = R"(
root   ::= "{" ws "\"edits\"" ws ":" ws "[" ws ( edit ( ws "," ws edit ){0,3} )? ws "]" ws "}"
edit   ::= "{" ws "\"original\"" ws ":" ws string ws "," ws "\"replacement\"" ws ":" ws string ws "}"
string ::= "\"" ( [^"\\\x7F\x00-\x1F] | "\\" ( ["\\/bfnrt] | "u" [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] ) ){0,40} "\""
ws     ::= | " " | "\n" [ \t]{0,8}
)";

// The whole prompt decoded from an empty memory each time.
void BM_PromptDecoding(benchmark::State& state) {
    auto& backend = random_backend();
    const std::string prompt = prompt_of_words(static_cast<int>(state.range(0)));
    std::size_t tokens = 0;
    for (auto _ : state) {
        backend.clear_memory();
        auto out = backend.generate(prompt, std::nullopt, 0);
        if (!out) state.SkipWithError(out.error().message.c_str());
        tokens += backend.prompt_cache().size();
    }
    state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PromptDecoding)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same prompt again on the main context: every prompt token but the last stays in memory, so
// the prompt costs one token's decoding instead of BM_PromptDecoding's whole prompt.
void BM_PromptPrefixReused(benchmark::State& state) {
    auto& backend = random_backend();
    const std::string prompt = prompt_of_words(static_cast<int>(state.range(0)));
    backend.clear_memory();
    (void)backend.generate(prompt, std::nullopt, 0);
    for (auto _ : state) {
        auto out = backend.generate(prompt, std::nullopt, 0);
        if (!out) state.SkipWithError(out.error().message.c_str());
    }
}
BENCHMARK(BM_PromptPrefixReused)->Arg(1000)->Unit(benchmark::kMillisecond);

// Generated tokens per second after a reused prompt, free text or under the JSON grammar. The
// memory then holds the prompt and every generated token, which is how they are counted.
void generation(benchmark::State& state, const std::optional<std::string>& grammar) {
    auto& backend = random_backend();
    const std::string prompt = prompt_of_words(20);
    backend.clear_memory();
    (void)backend.generate(prompt, std::nullopt, 0);
    const std::size_t prompt_tokens = backend.prompt_cache().size();
    std::size_t generated = 0;
    for (auto _ : state) {
        auto out = backend.generate(prompt, grammar, 64);
        if (!out) state.SkipWithError(out.error().message.c_str());
        generated += backend.prompt_cache().size() - prompt_tokens;
    }
    state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(generated), benchmark::Counter::kIsRate);
}

void BM_GenerationFree(benchmark::State& state) { generation(state, std::nullopt); }
void BM_GenerationGrammar(benchmark::State& state) { generation(state, std::string(json_grammar)); }
BENCHMARK(BM_GenerationFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerationGrammar)->Unit(benchmark::kMillisecond);

// Under a grammar that allows none of the model's 64 favourite tokens: the zero model's logits are
// all 0, so its favourites are the 64 lowest token ids, "!" to "`", and the grammar wants
// lower-case letters, which come next. Reported per generated token.
void BM_GenerationRejectingGrammar(benchmark::State& state) {
    static const std::atomic<bool> never{false};
    static std::unique_ptr<Backend> zero = [] {
        auto loaded = quillmore_engine::llm::load_llama_backend(std::string(QUILLMORE_TEST_MODEL_DIR) + "/zero.gguf", never);
        if (!loaded) throw std::runtime_error(loaded.error().message);
        return std::move(loaded).value();
    }();
    auto& backend = static_cast<LlamaBackend&>(*zero);
    const std::string prompt = *backend.build_prompt("Answer in letters.", {}, "Hi");
    const std::string grammar = "root ::= [a-z]{32}";
    std::size_t generated = 0;
    for (auto _ : state) {
        auto out = backend.generate(prompt, grammar, 32);
        if (!out || out->size() != 32) state.SkipWithError("the grammar's letters were not generated");
        generated += 32;
    }
    state.counters["ms/token"] = benchmark::Counter(static_cast<double>(generated),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                    benchmark::Counter::kIs1000);
}
BENCHMARK(BM_GenerationRejectingGrammar)->Unit(benchmark::kMillisecond);

// The prompt tokens a deep check decodes right after a natural pass on the same text, with the
// generation and scoring calls themselves (no backend around them) on a context of two
// sequences. Arg 0: the natural pass in the main sequence, which its scoring empties; 1: the
// natural pass in a sequence of its own, so the deep check's prompt stays in memory.
void BM_DeepCheckAfterNaturalPass(benchmark::State& state) {
    namespace runner = quillmore_engine::llm::runner;
    static llama_model* model = [] {
        llama_backend_init();
        return llama_model_load_from_file((std::string(QUILLMORE_TEST_MODEL_DIR) + "/random.gguf").c_str(),
                                          llama_model_default_params());
    }();
    if (!model) return state.SkipWithError("no random test model");
    llama_context_params params = llama_context_default_params();
    params.n_ctx = 4096;
    params.n_batch = 4096;
    params.n_seq_max = 2;
    params.kv_unified = true;
    params.n_threads = 1;
    params.n_threads_batch = 1;
    llama_context* ctx = llama_init_from_model(model, params);
    const llama_seq_id natural_sequence = state.range(0) == 0 ? 0 : 1;
    const std::string texts[] = {"Yesterday I go to the store and buyed a apple, but it was not fresh.",
                                 "She don't like the rain, so she stay at home all the day."};
    const auto check_prompt = [&](const std::string& text) {
        return *runner::build_prompt(model, quillmore_engine::deep_check::check_system_prompt(std::string("B1"), std::nullopt),
                                     quillmore_engine::deep_check::check_shots(), quillmore_engine::tone::check_user_message(text, "neutral"),
                                     false);
    };
    runner::PromptCache main, side;
    runner::PromptCache& natural = natural_sequence == 0 ? main : side;
    double decoded = 0;
    std::int64_t checks = 0;
    for (auto _ : state) {
        // A deep check and its natural pass, then the check of the next text.
        state.PauseTiming();
        const std::string& text = texts[checks % 2];
        (void)runner::generate(model, ctx, main, true, check_prompt(text), std::nullopt, 16, 0);
        const std::string rewrite = *runner::build_prompt(model, "You are an English editor. Rewrite it.", {}, text, false);
        (void)runner::generate(model, ctx, natural, true, rewrite, std::nullopt, 16, natural_sequence);
        (void)runner::logprob(model, ctx, natural, text, natural_sequence);
        const std::string next = check_prompt(texts[(checks + 1) % 2]);
        llama_perf_context_reset(ctx);
        state.ResumeTiming();
        (void)runner::generate(model, ctx, main, true, next, std::nullopt, 0, 0);
        llama_synchronize(ctx);  // the library counts a decode when it is done
        decoded += llama_perf_context(ctx).n_p_eval;  // decoded in batches: all of this prompt's tokens
        ++checks;
    }
    llama_free(ctx);
    state.counters["prompt_tokens"] = static_cast<double>(main.size());
    state.counters["prompt_decoded"] = decoded / static_cast<double>(checks);
    state.SetLabel(natural_sequence == 0 ? "natural pass in the main sequence" : "natural pass in its own sequence");
}
BENCHMARK(BM_DeepCheckAfterNaturalPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Starts the engine with its input at the end, and stops the clock at its first line. Arg 0: no
// model; 1: the random test model; 2: a model that is still loading when "ready" is due (a named
// pipe that the loader blocks on until the ready line has come; then it reads an empty file).
void BM_ReadyLine(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmore-bench-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    const std::string pipe = (dir / "slow.gguf").string();
    if (model == 2 && mkfifo(pipe.c_str(), 0600) != 0) return state.SkipWithError("mkfifo failed");
    std::string command = "env -u QUILLMORE_MODEL '" QUILLMORE_ENGINE_BIN "'";
    if (model == 1) command += " --model '" QUILLMORE_TEST_MODEL_DIR "/random.gguf'";
    if (model == 2) command += " --model '" + pipe + "'";
    command += " < /dev/null 2> /dev/null";
    for (auto _ : state) {
        FILE* engine = popen(command.c_str(), "r");
        char line[256];
        if (!engine || !std::fgets(line, sizeof line, engine)) state.SkipWithError("no ready line");
        state.PauseTiming();
        if (model == 2) {
            // Let the loader go on: the pipe's writer opens and closes it at once.
            const int writer = open(pipe.c_str(), O_WRONLY);
            if (writer >= 0) close(writer);
        }
        if (engine) pclose(engine);  // waits for the model to finish loading and the engine to end
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    static const char* const labels[] = {"without a model", "with the random model", "with a model still loading"};
    state.SetLabel(labels[model]);
}
BENCHMARK(BM_ReadyLine)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
