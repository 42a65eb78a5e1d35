// Dictionary build time from the embedded word files, and spelling suggestions per misspelled
// word: our fuzzy lookup plus ranking (as the spelling rule asks: distance 2, 200 candidates)
// against hunspell's suggest() on its American English dictionary, on the same words, with the
// ratio printed at the end of the run. The goal is at least ten times hunspell's speed.
#include <benchmark/benchmark.h>

#include <hunspell/hunspell.hxx>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "lexicon/fst_dictionary.h"
#include "lexicon/mutable_dictionary.h"
#include "lexicon/order_suggestions.h"
#include "lexoran_core_data.h"
#include "text/utf8_text.h"

namespace {

using namespace lexoran_core::spell;

// Misspellings writers make, from slips of the hand to words spelled by ear.
const char* const MISSPELLED[] = {
    "recieve",   "definately", "seperate",  "occured",    "untill",      "wich",       "becuase",
    "beleive",   "goverment",  "enviroment", "tommorow",  "accomodate",  "adress",     "begining",
    "calender",  "comming",    "concious",  "existance",  "finaly",      "freind",     "futher",
    "happend",   "immediatly", "independant", "knowlege", "libary",      "mispell",    "neccessary",
    "noticable", "occassion",  "persue",    "posession",  "prefered",    "realy",      "recomend",
    "refered",   "succesful",  "suprise",   "thier",      "truely",      "wierd",      "writting",
    "basicly",   "belive",     "buisness",  "carefull",   "completly",   "diffrent",   "embarass",
    "familar",   "foriegn",    "grammer",   "hte",        "intresting",  "teh",        "wnat",
    "speling",   "langauge",   "potatos",   "arguement",
};
// Each per-word figure below divides by this. The table holds 60 words, so a pass that takes 6000
// us comes out as 100 us per word, and a word added to the table changes the divisor by itself.
constexpr std::size_t MISSPELLED_COUNT = std::size(MISSPELLED);

// Views the bytes as characters without copying them. The result carries its own length, needs no
// terminating zero, and is valid only as long as the bytes it points to.
std::string_view text(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void BM_BuildMutableDictionary(benchmark::State& state) {
    for (auto _ : state) {
        // What dict owns is released at the end of each iteration, so its destruction counts
        // towards the measured time as well.
        auto dict = MutableDictionary::from_word_files(text(lexoran_core::data::word_list()),
                                                       text(lexoran_core::data::affix_annotations()));
        benchmark::DoNotOptimize(dict);
    }
    // Set after the loop, so the call to curated() is not timed. The count is that of the curated
    // dictionary, not of the dict built above.
    state.counters["words"] = double(MutableDictionary::curated()->word_count());
}
BENCHMARK(BM_BuildMutableDictionary)->Unit(benchmark::kMillisecond);

// What start-up does now: the word map expanded at build time, read back in spelling order.
void BM_LoadCuratedWords(benchmark::State& state) {
    for (auto _ : state) {
        auto map = MutableDictionary::curated_word_map(packed_word_map::Order::Spelling);
        benchmark::DoNotOptimize(map);
    }
    state.counters["words"] = double(MutableDictionary::curated()->word_count());
}
BENCHMARK(BM_LoadCuratedWords)->Unit(benchmark::kMillisecond);

void BM_BuildFstDictionary(benchmark::State& state) {
    const auto shared = MutableDictionary::curated();
    for (auto _ : state) {
        // from_mutable is handed an rvalue, so each iteration gives it a fresh copy and keeps the
        // shared dictionary for the next one. The copy is made inside the loop, so its cost is
        // part of the reported time.
        MutableDictionary copy = *shared;
        auto dict = FstDictionary::from_mutable(std::move(copy));
        benchmark::DoNotOptimize(dict);
    }
}
BENCHMARK(BM_BuildFstDictionary)->Unit(benchmark::kMillisecond);

void BM_SuggestLexoran(benchmark::State& state) {
    const FstDictionary& dict = *FstDictionary::DICT();
    std::vector<std::u32string> words;
    // Decoded ahead of the loop, so that only lookup and ranking are timed.
    for (const char* w : MISSPELLED) words.push_back(lexoran_core::decode_utf8_lossy(w));
    std::size_t suggestions = 0;
    for (auto _ : state) {
        for (const auto& word : words) {
            auto ranked = order_suggestions(word, dict.fuzzy_match(word, 2, 200));
            suggestions += ranked.size();
            benchmark::DoNotOptimize(ranked);
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * MISSPELLED_COUNT));
    // Average length of the ranked list: 1200 suggestions after 2 iterations over 60 words give
    // 1200 / 120 = 10.
    state.counters["candidates/word"] = double(suggestions) / double(state.iterations() * MISSPELLED_COUNT);
}
BENCHMARK(BM_SuggestLexoran)->Unit(benchmark::kMicrosecond);

void BM_SuggestHunspell(benchmark::State& state) {
    // The two files are loaded before the loop, so the timing covers suggest() and the conversion
    // of each word to std::string, but not the loading.
    Hunspell hunspell("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
    std::size_t suggestions = 0;
    for (auto _ : state) {
        for (const char* word : MISSPELLED) {
            auto list = hunspell.suggest(word);
            suggestions += list.size();
            benchmark::DoNotOptimize(list);
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * MISSPELLED_COUNT));
    state.counters["candidates/word"] = double(suggestions) / double(state.iterations() * MISSPELLED_COUNT);
}
BENCHMARK(BM_SuggestHunspell)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration so the two suggestion times can be compared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows such as the mean are passed over, and with repetitions the last run
            // of a name wins. The value is the time per iteration in the benchmark's own unit,
            // which is microseconds for both suggestion benchmarks.
            if (run.run_type == Run::RT_Iteration) seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Call it once the benchmarks have finished. An iteration covers the whole word list, so 3000
    // us against 60000 us prints as 50.0 us, 1000.0 us and 20.0 times faster. The ratio holds only
    // while both benchmarks share one list and one time unit.
    void print_ratio() const {
        const auto ours = seconds_.find("BM_SuggestLexoran");
        const auto theirs = seconds_.find("BM_SuggestHunspell");
        // A --benchmark_filter that leaves out either benchmark leaves no entry for it, and then
        // nothing is printed.
        if (ours == seconds_.end() || theirs == seconds_.end() || ours->second <= 0) return;
        std::printf("suggestions per misspelled word: lexoran %.1f us, hunspell %.1f us; lexoran is %.1f times faster\n",
                    ours->second / double(MISSPELLED_COUNT), theirs->second / double(MISSPELLED_COUNT),
                    theirs->second / ours->second);
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    // Initialize takes the flags it knows out of argv, so whatever remains for the next check is
    // an unknown argument.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio();
    benchmark::Shutdown();
    return 0;
}
