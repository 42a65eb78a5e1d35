// The text processing around the model's answers at the sizes the features allow: the natural
// pass's word diff on a 1,200-byte text (its largest) against a rewrite with six changes, the
// rewrite checks on a 2,500-character passage full of facts, and the deep check's answer placed
// in its text. Each should stay far below the model's own time. Run: build/bench/writing_bench
#include "llm/findings.h"
#include "natural.h"
#include "rewrite.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace quillmore_engine;

std::string text_of_bytes(std::size_t bytes, const char* sentence) {
    std::string text;
    while (text.size() < bytes) text += sentence;
    return text.substr(0, bytes);
}

void BM_NaturalChanges(benchmark::State& state) {
    const std::string text = text_of_bytes(1200, "I make a photo of the budget and we discuss about it. ");
    std::string rewrite = text;
    for (int i = 0, at = 0; i < 6; ++i) {
        at = static_cast<int>(rewrite.find("make", static_cast<std::size_t>(at)));
        rewrite.replace(static_cast<std::size_t>(at), 4, "take");
    }
    for (auto _ : state) benchmark::DoNotOptimize(natural::changes(text, rewrite));
}
BENCHMARK(BM_NaturalChanges);

void BM_RewriteChecks(benchmark::State& state) {
    const std::string passage =
        text_of_bytes(2500, "Send 1,250 units to @tova by the 3rd, see https://example.com/a and call 555 0100.\n");
    const auto input = *rewrite::prepare(passage);
    std::string rewritten = passage;
    rewritten.replace(0, 4, "Ship");
    const std::string answer = nlohmann::json{{"text", rewritten}}.dump();
    for (auto _ : state) benchmark::DoNotOptimize(rewrite::parse(input, rewrite::Style::Formal, answer));
}
BENCHMARK(BM_RewriteChecks);

void BM_DeepCheckFindings(benchmark::State& state) {
    const std::string text = "I am agree with you, but it depend of the budget. However, we have enough budget.";
    const std::string answer =
        R"({"edits":[{"original":"am agree","replacement":"agree","category":"verb_form","explanation":"x"},{"original":"depend of","replacement":"depends on","category":"preposition","explanation":"y"}],"logic":[{"span":"However","type":"connector","question":"z?","fix":"Luckily"}]})";
    for (auto _ : state) benchmark::DoNotOptimize(llm::to_issues(text, answer));
}
BENCHMARK(BM_DeepCheckFindings);

}  // namespace

BENCHMARK_MAIN();
