// The learner store's summaries as the history grows: `stats` and `profile` over 12,000, 100,000
// and 500,000 events (both answer on the main thread, so every other request waits for them),
// opening a file whose items must be back-filled from 200,000 events, and opening a history of
// 500,000 events as the engine's start-up does, with SQLite's quick check of every page, against
// opening it without (as the model worker does): the difference is what the check adds before
// the ready line. The file is in the page cache, as on a second start.
//
// The history is a year of answers before a fixed day: 30 categories, 8 applications, the usual
// mix of outcomes, mistakes repeated from a pool of one distinct mistake per 25 events, and one
// practice answer per 10 events over the last 200 days. Files are made once per size in a
// temporary folder that the program removes.
#include "learning/practice.h"
#include "learning/profile.h"
#include "store/sqlite.h"
#include "store/store.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

namespace {

using namespace quillmore_engine;

constexpr std::int64_t kNow = 1'780'000'000;
constexpr std::int64_t kDay = 86'400;

class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmore-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

Folder& folder() {
    static Folder f;
    return f;
}

void run(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// Writes `events` answers (and no items) into a new store file.
void write_history(const std::string& path, std::int64_t events) {
    { auto made = store::Store::open(path); if (!made) std::abort(); }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    run(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO events (ts, app, kind, category, source, original, replacement, message, "
                       "outcome, pattern) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    std::mt19937_64 random(42);
    const char* outcomes[] = {"accepted", "accepted", "accepted", "accepted", "accepted", "accepted", "accepted",
                              "accepted", "accepted", "dismissed", "dismissed", "dismissed", "dismissed", "dismissed",
                              "acknowledged", "acknowledged", "acknowledged", "never", "observed", "observed"};
    const std::int64_t distinct = std::max<std::int64_t>(events / 25, 1);
    for (std::int64_t i = 0; i < events; ++i) {
        const std::int64_t mistake = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(distinct));
        const std::string category = "category_" + std::to_string(mistake % 30);
        const std::string original = "mistake number " + std::to_string(mistake);
        const std::string replacement = "fix number " + std::to_string(mistake);
        const std::string app = "org.example.app" + std::to_string(random() % 8);
        const char* outcome = outcomes[random() % std::size(outcomes)];
        const std::string key = practice::pattern_key(category, original, replacement);
        sqlite3_bind_int64(insert, 1, kNow - static_cast<std::int64_t>(random() % (365 * kDay)));
        sqlite3_bind_text(insert, 2, app.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, "grammar", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, category.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, random() % 4 == 0 ? "llm" : "rules", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, original.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 7, replacement.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 8, "A message about the mistake.", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 9, outcome, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 10, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    run(db, "COMMIT");
    sqlite3_close(db);
}

// Adds one practice answer per 10 events, on the items the back-fill made.
void write_attempts(const std::string& path, std::int64_t events) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    run(db, "BEGIN");
    run(db, "CREATE TEMP TABLE keys AS SELECT pattern FROM items");
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM keys", -1, &count, nullptr);
    sqlite3_step(count);
    const std::int64_t items = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO attempts (ts, pattern, exercise, correct, answer) "
                       "SELECT ?1, pattern, 'fill', ?2, 'answer' FROM keys WHERE rowid = ?3",
                       -1, &insert, nullptr);
    std::mt19937_64 random(7);
    for (std::int64_t i = 0; i < events / 10 && items > 0; ++i) {
        sqlite3_bind_int64(insert, 1, kNow - static_cast<std::int64_t>(random() % (200 * kDay)));
        sqlite3_bind_int64(insert, 2, static_cast<std::int64_t>(random() % 3 != 0));
        sqlite3_bind_int64(insert, 3, 1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(items)));
        if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    run(db, "COMMIT");
    sqlite3_close(db);
}

// An open store over a full history of `events` answers, made on first use.
store::Store& store_with(std::int64_t events) {
    static std::map<std::int64_t, store::Store> stores;
    if (auto found = stores.find(events); found != stores.end()) return found->second;
    const std::string path = folder().file("history-" + std::to_string(events) + ".sqlite");
    write_history(path, events);
    { auto backfilled = store::Store::open(path); if (!backfilled) std::abort(); }
    write_attempts(path, events);
    auto opened = store::Store::open(path);
    if (!opened) std::abort();
    return stores.emplace(events, std::move(opened).value()).first->second;
}

void BM_Stats(benchmark::State& state) {
    store::Store& store = store_with(state.range(0));
    for (auto _ : state) {
        auto stats = store.stats(kNow);
        if (!stats) return state.SkipWithError(stats.error().message.c_str());
        benchmark::DoNotOptimize(stats);
    }
}
BENCHMARK(BM_Stats)->Arg(12'000)->Arg(100'000)->Arg(500'000)->Unit(benchmark::kMillisecond);

void BM_Profile(benchmark::State& state) {
    store::Store& store = store_with(state.range(0));
    for (auto _ : state) {
        auto profile = practice::learner_profile(store, kNow);
        if (!profile) return state.SkipWithError(profile.error().message.c_str());
        benchmark::DoNotOptimize(profile);
    }
}
BENCHMARK(BM_Profile)->Arg(12'000)->Arg(100'000)->Arg(500'000)->Unit(benchmark::kMillisecond);

// Opening a file of `events` answers whose items table is still empty: the back-fill replays
// every accepted answer before the first request can be served.
void BM_OpenWithBackfill(benchmark::State& state) {
    const std::string source = folder().file("backfill-" + std::to_string(state.range(0)) + ".sqlite");
    if (!std::filesystem::exists(source)) write_history(source, state.range(0));
    const std::string copy = folder().file("backfill-copy.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        auto opened = store::Store::open(copy);
        if (!opened) return state.SkipWithError(opened.error().message.c_str());
    }
}
BENCHMARK(BM_OpenWithBackfill)->Arg(200'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arguments: the events, and 1 to open as the start-up does (the quick check) or 0 without it.
void BM_OpenFullHistory(benchmark::State& state) {
    store_with(state.range(0));
    const std::string path = folder().file("history-" + std::to_string(state.range(0)) + ".sqlite");
    const store::OpenOptions options{.repair = state.range(1) == 1};
    for (auto _ : state) {
        auto opened = store::Store::open(path, options);
        if (!opened) return state.SkipWithError(opened.error().message.c_str());
    }
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_OpenFullHistory)->Args({500'000, 0})->Args({500'000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
