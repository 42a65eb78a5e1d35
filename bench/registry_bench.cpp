// The rule registry's costs: the engine's start-up to its ready line with the whole curated rule
// set built (a fresh process each time; aim: under one second), building the curated set alone,
// and check_fast over a 1,000-word text, cold (every chunk new), re-checked unchanged, and after
// a one-word edit (what typing costs); and the heap the rule group's result caches keep once
// they are full.
#include "alloc_counter.h"
#include "checking/curated_rules.h"
#include "checking/rules.h"
#include "linting/lint_group.h"
#include "text/document.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

using quillmore_engine::rules::RuleChecker;

// Starts the engine binary and reads until its first line, the ready event.
void BM_EngineStartToReady(benchmark::State& state) {
    for (auto _ : state) {
        int to_engine[2];
        int from_engine[2];
        if (pipe(to_engine) != 0 || pipe(from_engine) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_engine[0], 0);
        posix_spawn_file_actions_adddup2(&actions, from_engine[1], 1);
        posix_spawn_file_actions_addclose(&actions, to_engine[1]);
        posix_spawn_file_actions_addclose(&actions, from_engine[0]);
        std::array<char*, 2> argv = {const_cast<char*>(QUILLMORE_ENGINE_BIN), nullptr};
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, QUILLMORE_ENGINE_BIN, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(to_engine[0]);
        close(from_engine[1]);
        if (spawned != 0) {
            state.SkipWithError("spawn");
            return;
        }
        std::string line;
        char c = 0;
        while (read(from_engine[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        state.PauseTiming();
        close(to_engine[1]);  // end of input: the engine exits
        close(from_engine[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (line.find("\"ready\"") == std::string::npos) state.SkipWithError(("no ready line: " + line).c_str());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineStartToReady)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BuildCuratedSet(benchmark::State& state) {
    const auto& dictionary = lexoran_core::spell::FstDictionary::DICT();
    for (auto _ : state) benchmark::DoNotOptimize(lexoran_core::linting::LintGroup::new_curated(dictionary));
}
BENCHMARK(BM_BuildCuratedSet)->Unit(benchmark::kMillisecond);

// About 1,000 words of plain prose, some of it with the mistakes the table-driven rules find.
// `variant` goes into every sentence, so that each variant's chunks are all new to the caches.
std::string thousand_words(std::size_t variant) {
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
    for (std::size_t i = 0; words < 1000; ++i) {
        std::string sentence = kSentences[i % std::size(kSentences)];
        sentence += " in " + std::to_string(1900 + i) + " and " + std::to_string(variant) + ". ";
        words += 4 + static_cast<std::size_t>(std::count(sentence.begin(), sentence.end(), ' '));
        text += sentence;
    }
    return text;
}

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
        auto group = lexoran_core::linting::LintGroup::new_curated(dictionary);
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
