// check_fast's rule check (RuleChecker::check, what the engine runs for it) over hostile text:
// long stretches with no sentence end (dashes, one run of hyphens, table rules, emoji joined by
// zero-width joiners, combining marks, Chinese, Cyrillic, line breaks between spaces) and one long
// token of short pieces joined without spaces (by hyphens, slashes or underscores), from 1,000 to
// 200,000 UTF-16 units (the engine's cap on a text), beside ordinary English prose of the same sizes (the licence texts of
// /usr/share/common-licenses, as edited prose). Every check is cold: a new rule group each time,
// and a text it has not seen (a number of its own at the end of the stretch, after every
// sentence of the prose). ms_per_10k_units is the time per 10,000 UTF-16 units; the aim is that
// the worst hostile text costs at most three times what prose costs. Beside them, 1,000 made-up
// words, lower-case and capitalised as names are, in lists of ten, checked cold and then given
// to `aspell -a -d en_US`, a whole process suggesting for each, the two timed in turn (aim: the
// check no slower, ratio <= 1).
#include "checking/curated_rules.h"
#include "checking/rules.h"
#include "common/utf8.h"
#include "word_samples.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using quillmore_engine::rules::RuleChecker;

std::size_t utf16_units(std::string_view text) {
    std::size_t units = 0;
    for (char32_t c : common::utf8::decode_lossy(text)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

// The licence texts one after the other.
const std::string& licences() {
    static const std::string text = [] {
        std::string all;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses")) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }();
    return text;
}

// The first `units` UTF-16 units of prose, each sentence ending in the variant's number.
std::string prose(std::size_t units, std::size_t variant) {
    const std::string mark = fmt::format(" {}. ", variant);
    std::string out;
    std::size_t counted = 0;
    const std::string& all = licences();
    for (std::size_t at = 0; counted < units;) {
        const std::size_t end = all.find(". ", at);
        std::string sentence = end == std::string::npos ? all.substr(at) : all.substr(at, end - at) + mark;
        counted += utf16_units(sentence);
        out += sentence;
        at = end == std::string::npos ? 0 : end + 2;
    }
    return out;
}

struct Hostile {
    const char* name;
    std::string_view piece;
};

const Hostile kHostile[] = {
    {"dashes", "- "},
    {"hyphen_run", "-"},
    {"table_rules", "|---|---|\n"},
    {"emoji_zwj", "👨‍👩‍👧 "},
    {"combining_marks", "e\u0301\u0302 "},
    {"chinese", "我们今天去学校"},
    {"cyrillic", "привет мир "},
    {"spaced_line_breaks", " \n"},
    {"joined_hyphens", "a-"},
    {"joined_path", "dir/"},
    {"joined_snake_case", "name_"},
};

// The stretch, then its number: a word at the start would be the unit's first word-like token,
// which the start anchor finds at once.
std::string hostile(std::string_view piece, std::size_t units, std::size_t variant) {
    const std::string mark = fmt::format(" x{}", variant);
    std::string out;
    const std::size_t piece_units = utf16_units(piece);
    for (std::size_t counted = mark.size(); counted < units; counted += piece_units) out += piece;
    return out + mark;
}

template <class MakeText>
void check_cold(benchmark::State& state, MakeText make_text) {
    const auto units = static_cast<std::size_t>(state.range(0));
    std::size_t variant = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RuleChecker checker(quillmore_engine::rules::curated_rule_group(), {});
        const std::string text = make_text(units, ++variant);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(checker.check(text));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_10k_units"] =
        benchmark::Counter(seconds * 1000.0 * 10'000.0 / double(units), benchmark::Counter::kAvgIterations);
}

void BM_ProseCold(benchmark::State& state) { check_cold(state, prose); }

void BM_HostileCold(benchmark::State& state, std::string_view piece) {
    check_cold(state, [piece](std::size_t units, std::size_t variant) { return hostile(piece, units, variant); });
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int units : {1'000, 5'000, 10'000, 20'000, 40'000, 80'000, 200'000}) b->Arg(units);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ProseCold)->Apply(sizes);

// A whole `aspell -a` process suggesting for each word, one to a line, its output thrown away.
double aspell_ms(const std::vector<std::string>& words) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hostile_text_bench_" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(file, std::ios::binary);
        for (const std::string& word : words) out << '^' << word << '\n';  // '^': the line is text, not a command
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, file.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::array<char*, 5> argv = {const_cast<char*>("aspell"), const_cast<char*>("-a"), const_cast<char*>("-d"),
                                 const_cast<char*>("en_US"), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "aspell", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(file);
    return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// New words for every run, checked by a new rule group, then by aspell; each figure the median
// of the runs, the ratio the median of the runs' own ratios.
void BM_MadeUpWordsAgainstAspell(benchmark::State& state, bool capitalised) {
    std::vector<double> check, aspell, ratio;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const std::vector<std::string> words = made_up_words(1'000, capitalised, seed++);
        const std::string text = word_lists(words);
        RuleChecker checker(quillmore_engine::rules::curated_rule_group(), {});
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(checker.check(text));
        check.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        aspell.push_back(aspell_ms(words));
        if (aspell.back() <= 0) {
            state.SkipWithError("aspell -a -d en_US failed");
            return;
        }
        ratio.push_back(check.back() / aspell.back());
    }
    state.counters["check_ms"] = median(check);
    state.counters["aspell_ms"] = median(aspell);
    state.counters["ratio"] = median(ratio);
}

BENCHMARK_CAPTURE(BM_MadeUpWordsAgainstAspell, lower, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_MadeUpWordsAgainstAspell, capitalised, true)->Unit(benchmark::kMillisecond)->Iterations(5);

const bool registered = [] {
    for (const Hostile& h : kHostile) {
        benchmark::RegisterBenchmark((std::string("BM_HostileCold/") + h.name).c_str(), BM_HostileCold, h.piece)
            ->Apply(sizes);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
