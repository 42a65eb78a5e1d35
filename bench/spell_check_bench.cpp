// check_fast through the engine's line handler on a 1,000-word text: clean, and with 50 distinct
// misspellings. "cold" starts every check with a new engine (empty suggestion and rule caches), so
// each misspelling costs a full candidate search; "warm" checks the same text again and again.
// The misspelled_word counter is the check's time divided by the 50 misspellings; the clean run
// shows how much of it the rest of the check takes.
#include "engine.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using quillmore_engine::Engine;

constexpr int kWords = 1000;
constexpr int kMisspellingEvery = 20;  // 50 misspellings in 1,000 words

const char* const kProse =
    "The committee met on Tuesday morning to discuss the budget for next year. Several members "
    "argued that the library needed more money for new books and longer opening hours, while others "
    "wanted to repair the old building first. After a long debate they agreed to ask the town council "
    "for a small increase and to spend it on the roof before winter. Everyone seemed relieved when the "
    "meeting finally ended, and most of them walked together to the shop across the street, where they "
    "talked about their children, their gardens and the weather until the evening.";

// Two neighbouring letters swapped: a slip the dictionary does not hold.
std::string misspelled(std::string word) {
    if (word.size() >= 4) std::swap(word[1], word[2]);
    else word += "q";
    return word;
}

std::string bench_text(bool with_misspellings) {
    std::vector<std::string> words;
    std::string current;
    for (const char* p = kProse; *p; ++p) {
        if (*p == ' ') {
            words.push_back(current);
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    words.push_back(current);

    std::string text;
    for (int i = 0; i < kWords; ++i) {
        std::string word = words[i % words.size()];
        bool plain_letters = !word.empty() && std::isalpha(static_cast<unsigned char>(word.back()));
        if (with_misspellings && i % kMisspellingEvery == 7) {
            // A new slip each time, so no two misspellings are the same word.
            std::string core = plain_letters ? word : word.substr(0, word.size() - 1);
            std::string tail = plain_letters ? "" : word.substr(word.size() - 1);
            word = misspelled(core) + std::string(1, static_cast<char>('a' + (i / kMisspellingEvery) % 26)) + tail;
        }
        if (i > 0) text += ' ';
        text += word;
    }
    return text;
}

std::string check_fast_line(const std::string& text) {
    return nlohmann::json{{"id", 1}, {"cmd", "check_fast"}, {"text", text}}.dump();
}

std::unique_ptr<Engine> new_engine(std::FILE* sink) {
    return std::make_unique<Engine>(Engine::with_rules(
        std::nullopt, std::nullopt, std::nullopt, std::make_shared<quillmore_engine::ModelStatus>("no model configured"),
        quillmore_engine::make_output_writer(sink), /*build_rules=*/true));
}

void run(benchmark::State& state, bool with_misspellings, bool cold) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    const std::string line = check_fast_line(bench_text(with_misspellings));
    auto engine = new_engine(sink);
    engine->handle_line(line);  // builds the shared dictionary, tagger and chunker
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine = new_engine(sink);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(engine->handle_line(line));
    }
    if (with_misspellings) {
        state.counters["misspelled_word"] = benchmark::Counter(
            kWords / kMisspellingEvery, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    engine.reset();
    std::fclose(sink);
}

void BM_CheckFastCleanCold(benchmark::State& state) { run(state, false, true); }
void BM_CheckFastMisspelledCold(benchmark::State& state) { run(state, true, true); }
void BM_CheckFastMisspelledWarm(benchmark::State& state) { run(state, true, false); }

BENCHMARK(BM_CheckFastCleanCold)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CheckFastMisspelledCold)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CheckFastMisspelledWarm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
