// check_fast beside a spelling-only listing: the same 10,000 words of licence prose (the first
// paragraphs of /usr/share/common-licenses, file by file) checked by a fresh engine after one
// warm-up request, and listed by `hunspell -l -d en_US`, a whole process, the two timed in turn
// (aim: the check no slower, ratio <= 1); a one-word edit in that text against its cold check
// (aim: a tenth of it at most); and one short sentence of 15 words a request (aim: at most
// 0.15 ms of engine time, the reply's `us`); and a status sent during the longest check the app
// sends (aim: answered within 1 s). Each figure is the median of the runs, a ratio the
// median of the runs' own ratios, so that the pairs share the machine's load.
#include "engine_process.h"
#include "word_samples.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench::EngineProcess;

double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::size_t word_count(const std::string& text) {
    std::istringstream in(text);
    std::size_t count = 0;
    for (std::string word; in >> word;) ++count;
    return count;
}

// Whole paragraphs of the licences, each file once, until `words` words.
std::string licence_prose(std::size_t words) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::set<std::filesystem::path> seen;
    std::string text;
    std::size_t count = 0;
    for (const auto& file : files) {
        if (!seen.insert(std::filesystem::canonical(file)).second) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream whole;
        whole << in.rdbuf();
        const std::string content = whole.str();
        for (std::size_t from = 0; from < content.size() && count < words;) {
            std::size_t to = std::min(content.find("\n\n", from), content.size());
            std::string paragraph = content.substr(from, to - from);
            from = to + 2;
            if (paragraph.find_first_not_of(" \n\t") == std::string::npos) continue;
            count += word_count(paragraph);
            text += (text.empty() ? "" : "\n\n") + paragraph;
        }
        if (count >= words) break;
    }
    return text + "\n";
}

const std::string& ten_thousand_words() {
    static const std::string text = licence_prose(10000);
    return text;
}

// The text in a file of its own, for hunspell; kept for every repetition, removed at exit.
const std::filesystem::path& ten_thousand_words_file() {
    struct File {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("check_speed_bench_" + std::to_string(getpid()) + ".txt");
        File() { std::ofstream(path, std::ios::binary) << ten_thousand_words(); }
        ~File() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    };
    static const File file;
    return file.path;
}

// A whole hunspell process listing the unknown words of the file, its output thrown away.
double hunspell_ms(const std::filesystem::path& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const std::string path = file.string();
    std::array<char*, 6> argv = {const_cast<char*>("hunspell"), const_cast<char*>("-l"), const_cast<char*>("-d"),
                                 const_cast<char*>("en_US"), const_cast<char*>(path.c_str()), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "hunspell", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms_since(start) : -1;
}

// An engine that has answered the ready line and one short request.
struct WarmEngine {
    EngineProcess engine;
    bool ready = false;
    WarmEngine() {
        ready = engine.started() && engine.read_line().find("\"ready\"") != std::string::npos &&
                engine.check_fast("This is a short sentence to warm the engine up, with a mistake in in it.").is_object();
    }
};

// The time of one check over the pipe (request written to answer read) and the engine's own.
struct Timed {
    double round_trip_ms;
    double engine_ms;
};

std::optional<Timed> timed_check(EngineProcess& engine, const std::string& text) {
    const auto start = Clock::now();
    auto answer = engine.check_fast(text);
    const double round_trip = ms_since(start);
    if (!answer.is_object() || !answer.contains("us")) return std::nullopt;
    return Timed{round_trip, answer["us"].get<double>() / 1000};
}

void BM_FullCheckAgainstSpellingList(benchmark::State& state) {
    const std::string& text = ten_thousand_words();
    std::vector<double> check, engine_time, listing, ratio;
    for (auto _ : state) {
        state.PauseTiming();
        WarmEngine warm;
        state.ResumeTiming();
        auto timed = warm.ready ? timed_check(warm.engine, text) : std::nullopt;
        const double hunspell = hunspell_ms(ten_thousand_words_file());
        if (!timed || hunspell <= 0) {
            state.SkipWithError("the engine or hunspell failed");
            return;
        }
        check.push_back(timed->round_trip_ms);
        engine_time.push_back(timed->engine_ms);
        listing.push_back(hunspell);
        ratio.push_back(timed->round_trip_ms / hunspell);
    }
    state.counters["words"] = double(word_count(text));
    state.counters["check_ms"] = median(check);
    state.counters["engine_ms"] = median(engine_time);
    state.counters["hunspell_ms"] = median(listing);
    state.counters["ratio"] = median(ratio);
}
BENCHMARK(BM_FullCheckAgainstSpellingList)->Unit(benchmark::kMillisecond)->Iterations(7);

// The cold check of the text, then one word of a middle paragraph changed and changed back, as
// while typing; each run on a fresh engine.
void BM_OneWordEditAgainstColdCheck(benchmark::State& state) {
    const std::string& text = ten_thousand_words();
    const std::size_t middle = text.find(" the ", text.size() / 2) + 1;
    std::vector<double> cold, edit, share;
    for (auto _ : state) {
        state.PauseTiming();
        WarmEngine warm;
        state.ResumeTiming();
        auto first = warm.ready ? timed_check(warm.engine, text) : std::nullopt;
        std::vector<double> edits;
        for (int k = 0; first && k < 10; ++k) {
            std::string edited = text;
            if (k % 2 == 0) edited.replace(middle, 3, "that");
            auto timed = timed_check(warm.engine, edited);
            if (!timed) break;
            edits.push_back(timed->engine_ms);
        }
        if (!first || edits.size() < 10) {
            state.SkipWithError("the engine failed");
            return;
        }
        cold.push_back(first->engine_ms);
        edit.push_back(median(edits));
        share.push_back(median(edits) / first->engine_ms);
    }
    state.counters["cold_ms"] = median(cold);
    state.counters["edit_ms"] = median(edit);
    state.counters["edit_share"] = median(share);
}
BENCHMARK(BM_OneWordEditAgainstColdCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

// Sentences of 15 words cut from the same text, each new to the engine, one a request.
void BM_ShortSentencePerRequest(benchmark::State& state) {
    std::istringstream in(ten_thousand_words());
    std::vector<std::string> sentences;
    std::string sentence;
    std::size_t words = 0;
    for (std::string word; in >> word;) {
        if (!std::isalpha(static_cast<unsigned char>(word[0]))) continue;
        sentence += (sentence.empty() ? "" : " ") + word;
        if (++words == 15) {
            sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
            sentences.push_back(sentence + ".");
            sentence.clear();
            words = 0;
        }
    }
    WarmEngine warm;
    if (!warm.ready) {
        state.SkipWithError("the engine failed");
        return;
    }
    std::vector<double> engine_time, round_trip;
    std::size_t next = 0;
    for (auto _ : state) {
        auto timed = timed_check(warm.engine, sentences[next++ % sentences.size()]);
        if (!timed) {
            state.SkipWithError("the engine failed");
            return;
        }
        engine_time.push_back(timed->engine_ms);
        round_trip.push_back(timed->round_trip_ms);
    }
    state.counters["engine_us"] = median(engine_time) * 1000;
    state.counters["round_trip_us"] = median(round_trip) * 1000;
}
BENCHMARK(BM_ShortSentencePerRequest)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The longest check the app sends, 40,000 UTF-16 units of made-up names in lists (new ones each
// run), with a status and a check of the same text sent half a second into it: the time from the
// status to its reply (aim: under 1 s), from the second check to its reply, and that of the whole
// check.
void BM_StatusDuringLongestCheck(benchmark::State& state) {
    WarmEngine warm;
    if (!warm.ready) {
        state.SkipWithError("the engine failed");
        return;
    }
    std::vector<double> status_ms, same_ms, check_ms;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        std::string text;
        while (text.size() < 40'000) text += word_lists(made_up_words(100, /*capitalised=*/true, seed++));
        text.resize(text.rfind(' ', 40'000));
        const auto sent = Clock::now();
        const std::string check = nlohmann::json{{"cmd", "check_fast"}, {"text", text}}.dump();
        warm.engine.write_line(R"({"id":1,)" + check.substr(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto asked = Clock::now();
        warm.engine.write_line(R"({"id":2,"cmd":"status"})");
        warm.engine.write_line(R"({"id":3,)" + check.substr(1));
        for (int replies = 0; replies < 3; ++replies) {
            const nlohmann::json reply = nlohmann::json::parse(warm.engine.read_line(), nullptr, false);
            if (!reply.is_object() || !reply.contains("id")) {
                state.SkipWithError("the engine failed");
                return;
            }
            if (reply["id"] == 2) status_ms.push_back(ms_since(asked));
            if (reply["id"] == 3) same_ms.push_back(ms_since(asked));
            if (reply["id"] == 1) check_ms.push_back(ms_since(sent));
        }
    }
    state.counters["status_ms"] = median(status_ms);
    state.counters["same_ms"] = median(same_ms);
    state.counters["check_ms"] = median(check_ms);
}
BENCHMARK(BM_StatusDuringLongestCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
