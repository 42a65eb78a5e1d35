// The learning commands through the engine's line handler on a learner database file: weak-word
// scans and counts, long-sentence reports and the profile with its clarity block. Replies go to
// /dev/null and no rule set is built.
#include "engine.h"
#include "learning/clarity.h"
#include "learning/vocab.h"
#include "store/sqlite.h"
#include "store/store.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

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
            db(), std::nullopt, std::nullopt, std::make_shared<quillmore_engine::ModelStatus>("no model configured"),
            quillmore_engine::make_output_writer(sink_), /*build_rules=*/false));
    }
    ~EngineOnFile() {
        engine_.reset();
        std::fclose(sink_);
        std::filesystem::remove_all(dir_);
    }
    Engine& engine() { return *engine_; }
    std::string db() const { return (dir_ / "quillmore.sqlite").string(); }

private:
    std::filesystem::path dir_;
    std::FILE* sink_;
    std::unique_ptr<Engine> engine_;
};

// An email of about 1,200 words with the usual weak words and one long sentence a paragraph.
std::string email_text() {
    const std::string paragraph =
        "I think the new release is really good, but we still have a lot of things to finish before Friday. "
        "Basically the login page is kind of slow, and honestly it gets worse when many people sign in at once, "
        "which happens every Monday morning because the whole office starts at the same time and everyone opens "
        "the dashboard. We just need to get the cache right. ";
    std::string text;
    while (text.size() < 7'000) text += paragraph;
    return text;
}

void BM_VocabScan(benchmark::State& state) {
    EngineOnFile setup;
    const std::string line = nlohmann::json{{"id", 1}, {"cmd", "vocab_scan"}, {"final", true}, {"text", email_text()}}.dump();
    for (auto _ : state) benchmark::DoNotOptimize(setup.engine().handle_line(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VocabScan)->Unit(benchmark::kMicrosecond);

// Each count followed by its sync of the practice items (the window reads and item writes), as
// the first vocab_count after start and then one every ten minutes does.
void BM_VocabCountWithSync(benchmark::State& state) {
    EngineOnFile setup;
    quillmore_engine::store::Store store = quillmore_engine::store::Store::open(setup.db()).value();
    const auto request = quillmore_engine::protocol::decode_request(
                             R"({"id":1,"cmd":"vocab_count","words":400,"counts":{"very":9,"just":7,"get":8,"a_lot":3}})")
                             .value();
    for (auto _ : state) {
        std::int64_t never_synced = 0;
        benchmark::DoNotOptimize(quillmore_engine::vocab::handle(store.connection(), request,
                                                                 quillmore_engine::store::now(), never_synced));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VocabCountWithSync)->Unit(benchmark::kMicrosecond);

void BM_VocabCount(benchmark::State& state) {
    EngineOnFile setup;
    const std::string line = R"({"id":1,"cmd":"vocab_count","words":400,"counts":{"very":9,"just":7,"get":8}})";
    for (auto _ : state) benchmark::DoNotOptimize(setup.engine().handle_line(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VocabCount)->Unit(benchmark::kMicrosecond);

void BM_ClarityLongTwentySentences(benchmark::State& state) {
    EngineOnFile setup;
    nlohmann::json sentences = nlohmann::json::array();
    for (int i = 0; i < 20; ++i) {
        sentences.push_back("On day " + std::to_string(i) +
                            " we finished the first part of the project, and we started the second part because the "
                            "whole team and two new people were ready.");
    }
    const std::string line =
        nlohmann::json{{"id", 1}, {"cmd", "clarity_long"}, {"save", true}, {"sentences", sentences}}.dump();
    for (auto _ : state) benchmark::DoNotOptimize(setup.engine().handle_line(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClarityLongTwentySentences)->Unit(benchmark::kMillisecond);

// A learner database with this many events of the last 28 days, a third of them clarity events,
// and some practice on clarity items.
void fill_events(const std::string& db, std::int64_t events) {
    quillmore_engine::store::Store store = quillmore_engine::store::Store::open(db).value();
    sqlite3* c = store.connection();
    const std::int64_t now = quillmore_engine::store::now();
    const char* categories[] = {"article", "long_sentence", "preposition", "connector", "spelling", "redundancy"};
    (void)quillmore_engine::store::exec(c, "BEGIN");
    for (std::int64_t i = 0; i < events; ++i) {
        (void)quillmore_engine::store::execute(
            c,
            "INSERT INTO events (ts, app, kind, category, source, original, replacement, outcome) "
            "VALUES (?1, 'org.example.Mail', 'grammar', ?2, 'rules', 'a', 'b', ?3)",
            now - i * 24, std::string_view(categories[i % 6]),
            std::string_view(i % 3 == 0 ? "observed" : "accepted"));
    }
    (void)quillmore_engine::store::exec(c, "COMMIT");
}

void BM_ClarityProfile(benchmark::State& state) {
    EngineOnFile setup;
    fill_events(setup.db(), state.range(0));
    quillmore_engine::store::Store store = quillmore_engine::store::Store::open(setup.db()).value();
    for (auto _ : state) benchmark::DoNotOptimize(quillmore_engine::clarity::profile(store, quillmore_engine::store::now()));
}
BENCHMARK(BM_ClarityProfile)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_Profile(benchmark::State& state) {
    EngineOnFile setup;
    fill_events(setup.db(), state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(setup.engine().handle_line(R"({"id":1,"cmd":"profile"})"));
}
BENCHMARK(BM_Profile)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
