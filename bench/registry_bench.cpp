// The rule registry's costs: the engine's start-up to its ready line with the whole curated rule
// set built (a fresh process each time; aim: 300 ms) and on to the answer of its first check,
// building the curated set alone, check_fast over a 1,000-word text, cold (every chunk new),
// re-checked unchanged, and after a one-word edit (what typing costs), the same through the
// engine's pipe at 1,000, 10,000 and 100,000 words, a group of N synthetic phrase rules (the
// cost must depend on what the text can match, not on N), and the heap the rule group's result
// caches keep once they are full.
#include "alloc_counter.h"
#include "engine_process.h"
#include "checking/curated_rules.h"
#include "checking/rules.h"
#include "linting/lint_group.h"
#include "linting/table_rule.h"
#include "rules/curated.h"
#include "text/document.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>


#include <algorithm>
#include <chrono>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

using quillmore_engine::rules::RuleChecker;
using EngineProcess = bench::EngineProcess;

// Starts the engine binary and reads until its first line, the ready event.
void BM_EngineStartToReady(benchmark::State& state) {
    for (auto _ : state) {
        EngineProcess engine;
        if (!engine.started()) {
            state.SkipWithError("spawn");
            return;
        }
        std::string line = engine.read_line();
        state.PauseTiming();
        if (line.find("\"ready\"") == std::string::npos) state.SkipWithError(("no ready line: " + line).c_str());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineStartToReady)->Unit(benchmark::kMillisecond)->Iterations(10);

std::string thousand_words(std::size_t variant);

// From the start of the process to the answer of its first check of 1,000 words, sent as soon
// as the ready line came: what is built after the ready line must not hold the first check up.
// ready_ms is the part up to the ready line, check_ms the rest.
void BM_EngineFirstCheck(benchmark::State& state) {
    const std::string text = thousand_words(0);
    double ready_ms = 0;
    double check_ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        EngineProcess engine;
        std::string ready = engine.read_line();
        const auto ready_at = std::chrono::steady_clock::now();
        auto answer = engine.check_fast(text);
        const auto answered = std::chrono::steady_clock::now();
        state.PauseTiming();
        if (!answer.is_object() || !answer.contains("issues")) state.SkipWithError("no answer to check_fast");
        ready_ms += std::chrono::duration<double, std::milli>(ready_at - start).count();
        check_ms += std::chrono::duration<double, std::milli>(answered - ready_at).count();
        state.ResumeTiming();
    }
    state.counters["ready_ms"] = benchmark::Counter(ready_ms, benchmark::Counter::kAvgIterations);
    state.counters["check_ms"] = benchmark::Counter(check_ms, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFirstCheck)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BuildCuratedSet(benchmark::State& state) {
    const auto& dictionary = lexoran_core::spell::FstDictionary::DICT();
    for (auto _ : state) benchmark::DoNotOptimize(lexoran_core::linting::new_curated(dictionary));
}
BENCHMARK(BM_BuildCuratedSet)->Unit(benchmark::kMillisecond);

// About `count` words of plain prose, some of it with the mistakes the table-driven rules find.
// `variant` goes into every sentence, so that each variant's chunks are all new to the caches.
std::string prose(std::size_t count, std::size_t variant) {
    static const char* const kSentences[] = {
        "The committee met on a quiet morning to review the plans for the new library",
        "Several members argued that the budget was too small for a building of that size",
        "Others replied that a couple of more years of saving would cover the difference",
        "Without further adieu, the chair opened the floor to questions from the public",
        "A teacher asked whether any body had studied how the children would use the space",
        "The architect explained that the reading rooms would face south america style courtyards",
        "She added that the design borrowed ideas from libraries in new york city and elsewhere",
        "IMHO the proposal deserves support, said a retired engineer near the back of the room",
        "He dos not think the town can wait another decade for a proper place to read",
        "They are bias toward the old site, a younger resident replied with some impatience",
        "The govt. said it would match every dollar raised by the community before winter",
        "Volunteers promised to await for the final figures before starting the campaign",
        "The meeting ended after two hours, and most people left feeling hopeful about the future",
        "Local newspapers reported the discussion in detail the following week",
        "Some readers wrote letters praising the plan while others worried about the cost of upkeep",
    };
    std::string text;
    std::size_t words = 0;
    for (std::size_t i = 0; words < count; ++i) {
        std::string sentence = kSentences[i % std::size(kSentences)];
        sentence += " in " + std::to_string(1900 + i) + " and " + std::to_string(variant) + ". ";
        words += 4 + static_cast<std::size_t>(std::count(sentence.begin(), sentence.end(), ' '));
        text += sentence;
    }
    return text;
}

std::string thousand_words(std::size_t variant) { return prose(1000, variant); }

void BM_CheckFastColdText(benchmark::State& state) {
    RuleChecker checker(quillmore_engine::rules::curated_rule_group(), {});
    std::size_t variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = thousand_words(++variant);
        state.ResumeTiming();
        benchmark::DoNotOptimize(checker.check(text));
    }
}
BENCHMARK(BM_CheckFastColdText)->Unit(benchmark::kMillisecond);

void BM_CheckFastUnchangedText(benchmark::State& state) {
    RuleChecker checker(quillmore_engine::rules::curated_rule_group(), {});
    const std::string text = thousand_words(0);
    checker.check(text);
    for (auto _ : state) benchmark::DoNotOptimize(checker.check(text));
}
BENCHMARK(BM_CheckFastUnchangedText)->Unit(benchmark::kMillisecond);

// One word in the middle changes between checks, as while typing.
void BM_CheckFastOneWordEdit(benchmark::State& state) {
    RuleChecker checker(quillmore_engine::rules::curated_rule_group(), {});
    const std::string text = thousand_words(0);
    const std::size_t middle = text.find("quiet", text.size() / 2);
    checker.check(text);
    std::size_t edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string edited = text;
        edited.replace(middle, 5, (++edit % 2) ? "still" : "quiet");
        state.ResumeTiming();
        benchmark::DoNotOptimize(checker.check(edited));
    }
}
BENCHMARK(BM_CheckFastOneWordEdit)->Unit(benchmark::kMillisecond);

// check_fast through the engine's pipe, request written to answer read: a text of new words each
// time, and the same text with one word in the middle changed each time.
void BM_PipeCheckFastCold(benchmark::State& state) {
    EngineProcess engine;
    engine.read_line();
    std::size_t variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = prose(std::size_t(state.range(0)), ++variant);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.check_fast(text));
    }
    state.counters["words"] = double(state.range(0));
}
BENCHMARK(BM_PipeCheckFastCold)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PipeCheckFastOneWordEdit(benchmark::State& state) {
    EngineProcess engine;
    engine.read_line();
    const std::string text = prose(std::size_t(state.range(0)), 0);
    const std::size_t middle = text.find("quiet", text.size() / 2);
    engine.check_fast(text);
    std::size_t edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string edited = text;
        edited.replace(middle, 5, (++edit % 2) ? "still" : "quiet");
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.check_fast(edited));
    }
    state.counters["words"] = double(state.range(0));
}
BENCHMARK(BM_PipeCheckFastOneWordEdit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// N phrase rules of two words each, as a rule table row would write them: the first words are
// the words of the text (as many as it has), then words that never occur; the second word
// never follows, so no rule finds anything. A cold check of 1,000 words must cost about the
// same for every N.
void BM_SyntheticPhraseRulesCold(benchmark::State& state) {
    using namespace lexoran_core::linting::kit;
    const auto& dictionary = lexoran_core::spell::FstDictionary::DICT();
    std::vector<std::string> first_words;
    {
        std::set<std::string> seen;
        std::istringstream words(prose(1000, 0));
        for (std::string word; words >> word;) {
            std::string lower;
            for (char c : word) {
                if (std::isalpha(static_cast<unsigned char>(c))) lower += char(std::tolower(static_cast<unsigned char>(c)));
            }
            if (!lower.empty() && seen.insert(lower).second) first_words.push_back(lower);
        }
    }
    static std::deque<std::string> names;
    auto group = lexoran_core::linting::LintGroup::empty();
    for (std::size_t i = 0; i < std::size_t(state.range(0)); ++i) {
        std::string first = i < first_words.size() ? first_words[i] : "zq" + std::to_string(i);
        names.push_back("Synthetic" + std::to_string(i));
        group.add_chunk_expr_linter(names.back(), std::make_unique<TableRule>(RuleRow{
            .name = names.back(),
            .pattern = phrase(first + " zzq" + std::to_string(i)),
            .message = "synthetic",
            .description = "synthetic",
        }));
    }
    group.set_all_rules_to(true);
    std::size_t variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = lexoran_core::Document::parse(prose(1000, ++variant), *dictionary);
        state.ResumeTiming();
        benchmark::DoNotOptimize(group.lint(document));
    }
    state.counters["rules"] = double(state.range(0));
    state.counters["text_first_words"] = double(std::min(first_words.size(), std::size_t(state.range(0))));
}
BENCHMARK(BM_SyntheticPhraseRulesCold)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Texts of 1,000 new words each, parsed beforehand, through a new curated group: from fewer
// chunks and sentences than its two caches hold (1,000 entries each) to far more. kept_MB is what
// the group holds afterwards (its caches, and the few words the spelling rule has cached): it
// must stop growing once the caches are full.
void BM_RuleCachesWhenFull(benchmark::State& state) {
    const auto& dictionary = lexoran_core::spell::FstDictionary::DICT();
    std::vector<lexoran_core::Document> documents;
    std::size_t chunks = 0;
    for (std::size_t variant = 0; variant < std::size_t(state.range(0)); ++variant) {
        documents.push_back(lexoran_core::Document::parse(thousand_words(1000 + variant), *dictionary));
        for (auto chunk : documents.back().iter_chunks()) {
            (void)chunk;
            ++chunks;
        }
    }
    double kept = 0;
    for (auto _ : state) {
        auto group = lexoran_core::linting::new_curated(dictionary);
        const auto before = alloc_counter::live_bytes.load();
        for (const auto& document : documents) benchmark::DoNotOptimize(group.lint(document));
        kept = double(alloc_counter::live_bytes.load() - before);
    }
    state.counters["kept_MB"] = kept / 1e6;
    state.counters["chunks"] = double(chunks);
}
BENCHMARK(BM_RuleCachesWhenFull)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
BENCHMARK_MAIN();
