// Requests per second through the engine's line handler against a learner database file: a stream
// of feedback lines (each recording an event and strengthening an item, with an example), of stats
// lines, and the two mixed. Replies go to /dev/null and no rule set is built, so this measures
// decoding, dispatch, SQLite and reply writing, not the pipe or the rules.
#include "engine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using quillmore_engine::Engine;

class EngineOnFile {
public:
    EngineOnFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmore-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        sink_ = std::fopen("/dev/null", "w");
        engine_ = std::make_unique<Engine>(Engine::with_rules(
            (dir_ / "quillmore.sqlite").string(), std::nullopt, std::nullopt,
            std::make_shared<quillmore_engine::ModelStatus>("no model configured"),
            quillmore_engine::make_output_writer(sink_), /*build_rules=*/false));
    }
    ~EngineOnFile() {
        engine_.reset();
        std::fclose(sink_);
        std::filesystem::remove_all(dir_);
    }
    Engine& engine() { return *engine_; }

private:
    std::filesystem::path dir_;
    std::FILE* sink_;
    std::unique_ptr<Engine> engine_;
};

// Forty distinct mistakes, each seen again and again, with a different sentence around each sighting.
std::string feedback_line(std::uint64_t i) {
    return R"({"id":)" + std::to_string(i) + R"(,"cmd":"feedback","app":"org.example.Editor","feedback":)" +
           R"({"category":"grammar","kind":"grammar","source":"rules","original":"he go )" + std::to_string(i % 40) +
           R"(","replacement":"he goes","message":"Use **goes** with he.","outcome":"accepted","before":"Yesterday )" +
           std::to_string(i) + R"( ","after":" to work."}})";
}

void BM_Feedback(benchmark::State& state) {
    EngineOnFile setup;
    std::uint64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(setup.engine().handle_line(feedback_line(++i)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Feedback)->Unit(benchmark::kMicrosecond);

void BM_Stats(benchmark::State& state) {
    EngineOnFile setup;
    for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(state.range(0)); ++i) setup.engine().handle_line(feedback_line(i));
    for (auto _ : state) benchmark::DoNotOptimize(setup.engine().handle_line(R"({"id":1,"cmd":"stats"})"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Stats)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

// What the app sends while the learner writes: mostly feedback, a stats request now and then.
void BM_FeedbackAndStats(benchmark::State& state) {
    EngineOnFile setup;
    std::uint64_t i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(
            setup.engine().handle_line(i % 10 == 0 ? std::string(R"({"id":1,"cmd":"stats"})") : feedback_line(i)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FeedbackAndStats)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
