// The text processing around the model's answers at the sizes the features allow: the natural
// pass's word diff on a 1,200-byte text (its largest) against a rewrite with six changes, the
// rewrite checks on a 2,500-character passage full of facts, and the deep check's answer placed
// in its text. Each should stay far below the model's own time; peak_MB is the most heap the word
// diff held, whose table of counts must stay within about 1.6 MB. And the answers kept in the
// caches: an explain or meaning request asked again, answered without a model (replies go to
// /dev/null), and the deep check's cache key and lookup. Run: build/bench/writing_bench
#include "alloc_counter.h"
#include "assist/deep_check.h"
#include "assist/explain.h"
#include "assist/findings.h"
#include "assist/meaning.h"
#include "assist/natural.h"
#include "assist/rewrite.h"
#include "llm/model_status.h"
#include "protocol/output.h"
#include "protocol/protocol.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace {

using namespace quillmore_engine;

std::string text_of_bytes(std::size_t bytes, const char* sentence) {
    std::string text;
    while (text.size() < bytes) text += sentence;
    return text.substr(0, bytes);
}

void natural_changes(benchmark::State& state, const std::string& text, const std::string& rewrite) {
    alloc_counter::reset_peak();
    const auto before = alloc_counter::live_bytes.load();
    for (auto _ : state) benchmark::DoNotOptimize(natural::changes(text, rewrite));
    state.counters["peak_MB"] = double(alloc_counter::peak_bytes.load() - before) / 1e6;
    state.counters["tokens"] = double(natural::tokens(text).size());
}

void BM_NaturalChanges(benchmark::State& state) {
    const std::string text = text_of_bytes(1200, "I make a photo of the budget and we discuss about it. ");
    std::string rewrite = text;
    for (int i = 0, at = 0; i < 6; ++i) {
        at = static_cast<int>(rewrite.find("make", static_cast<std::size_t>(at)));
        rewrite.replace(static_cast<std::size_t>(at), 4, "take");
    }
    natural_changes(state, text, rewrite);
}
BENCHMARK(BM_NaturalChanges);

// The most tokens 1,200 bytes can hold (one-letter words and their spaces), against a rewrite of
// as many: more cells than the diff allows, so it builds no table and finds no changes.
void BM_NaturalChangesMostTokens(benchmark::State& state) {
    const std::string text = text_of_bytes(1200, "a b ");
    std::string rewrite = text;
    rewrite[600] = 'c';
    natural_changes(state, text, rewrite);
}
BENCHMARK(BM_NaturalChangesMostTokens);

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
    for (auto _ : state) benchmark::DoNotOptimize(deep_check::to_issues(text, answer));
}
BENCHMARK(BM_DeepCheckFindings);

// A request answered from its cache: decoded once, handled again and again with no model worker.
template <class Feature, class Answer>
void cached_answer(benchmark::State& state, const char* line, Answer answer) {
    auto request = protocol::decode_request(line);
    if (!request) return state.SkipWithError(request.error().message.c_str());
    auto ask = Feature::Ask::from_request(*request);
    if (!ask) return state.SkipWithError(ask.error().message.c_str());
    Feature::cache().insert(ask->cache_key(), std::move(answer));
    std::FILE* sink = std::fopen("/dev/null", "w");
    const OutputWriter write = make_output_writer(sink);
    const ModelStatus status("no model configured");
    for (auto _ : state) {
        Reply reply = Feature::handle(*request, std::nullopt, status);
        if (reply) write(*reply);
    }
    std::fclose(sink);
}

struct Explain {
    using Ask = explain::Ask;
    static auto& cache() { return explain::cache(); }
    static Reply handle(const protocol::Request& r, const std::optional<llm::JobSender>& j, const ModelStatus& s) {
        return explain::handle(r, j, s);
    }
};

struct Meaning {
    using Ask = meaning::Ask;
    static auto& cache() { return meaning::cache(); }
    static Reply handle(const protocol::Request& r, const std::optional<llm::JobSender>& j, const ModelStatus& s) {
        return meaning::handle(r, j, s);
    }
};

void BM_ExplainCachedAnswer(benchmark::State& state) {
    cached_answer<Explain>(
        state,
        R"({"id":7,"cmd":"explain","original":"depend of","replacement":"depends on","category":"preposition",)"
        R"("message":"Use 'depends on'.","sentence":"It depend of the budget we have this year."})",
        explain::Explanation{"We say 'depend on', never 'depend of'; the verb takes -s after it.",
                             "Our plans depend on the weather."});
}
BENCHMARK(BM_ExplainCachedAnswer)->Unit(benchmark::kMicrosecond);

void BM_MeaningCachedAnswer(benchmark::State& state) {
    meaning::Answer answer;
    answer.part_of_speech = "noun";
    answer.meaning = "the money that is available for something";
    answer.example = "The school has a small budget for books.";
    cached_answer<Meaning>(
        state, R"({"id":8,"cmd":"meaning","text":"budget","context":"It depends on the budget we have this year."})",
        std::move(answer));
}
BENCHMARK(BM_MeaningCachedAnswer)->Unit(benchmark::kMicrosecond);

void BM_DeepCheckCacheLookup(benchmark::State& state) {
    llm::CheckJob job;
    job.text = text_of_bytes(1200, "I am agree with you, but it depend of the budget. ");
    job.tone = "neutral";
    job.level = "intermediate";
    deep_check::DeepCheckCache cache;
    cache.store(deep_check::DeepCheckCache::key(job), {});
    for (auto _ : state) benchmark::DoNotOptimize(cache.find(deep_check::DeepCheckCache::key(job)));
}
BENCHMARK(BM_DeepCheckCacheLookup);

}  // namespace

BENCHMARK_MAIN();
