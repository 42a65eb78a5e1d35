// Model speed on the random test model: prompt decoding and generation in tokens per second,
// free and under a JSON grammar; and the engine's time to its ready line with and without a model
// to load, which should not differ: the model loads on the worker thread; and a prompt decoded
// again after the same prompt, which keeps its prefix. Run: build/bench/llm_bench
#include "llm/llama_backend.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using quillmore_engine::llm::Backend;
using quillmore_engine::llm::LlamaBackend;

LlamaBackend& random_backend() {
    static std::unique_ptr<Backend> backend = [] {
        auto loaded = quillmore_engine::llm::load_llama_backend(std::string(QUILLMORE_TEST_MODEL_DIR) + "/random.gguf");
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

// Starts the engine with its input at the end, and stops the clock at its first line.
void BM_ReadyLine(benchmark::State& state) {
    const bool with_model = state.range(0) != 0;
    std::string command = "env -u QUILLMORE_MODEL '" QUILLMORE_ENGINE_BIN "'";
    if (with_model) command += " --model '" QUILLMORE_TEST_MODEL_DIR "/random.gguf'";
    command += " < /dev/null 2> /dev/null";
    for (auto _ : state) {
        FILE* engine = popen(command.c_str(), "r");
        char line[256];
        if (!engine || !std::fgets(line, sizeof line, engine)) state.SkipWithError("no ready line");
        state.PauseTiming();
        if (engine) pclose(engine);  // waits for the model to finish loading and the engine to end
        state.ResumeTiming();
    }
    state.SetLabel(with_model ? "with the random model" : "without a model");
}
BENCHMARK(BM_ReadyLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
