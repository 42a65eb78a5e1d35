// The engine process through its binary: arguments, the model decision, the ready event, the
// input loop and the end.
#include "engine_process.h"

#include "../test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace quillmore_engine::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Starts the engine binary with chosen arguments and environment and checks its replies, error
// output, exit code and the files or memory it leaves. The usual path is to wait for the ready
// event, send request lines, close the input or send shutdown, and wait for the exit before
// reading the error output. Tests of what is kept let one engine go before a second one opens the
// same file. Each test sets or unsets the model variable itself, so a model configured on the
// developer's machine cannot change the results.
const std::map<std::string, std::optional<std::string>> kNoModel = {{"QUILLMORE_MODEL", std::nullopt}};

// Unsets the model variable, which differs from setting it to an empty string: the empty value
// counts as a configured path, as the table of model paths below shows.
EngineOptions with_args(std::vector<std::string> args) { return EngineOptions{std::move(args), kNoModel}; }

// Arguments are read from left to right and --version ends the reading. An unknown argument before
// it is reported, one after it is not, and a --db before it has no effect on disk.
TEST(EngineProcess, VersionAnywhereEndsAtOnce) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    const std::vector<std::vector<std::string>> cases = {
        {"--version"},
        {"--db", db, "--version", "--bogus"},
        {"--Bogus", "--version"},
        {"--model", "/nowhere", "--version", "--db"},
    };
    for (const auto& args : cases) {
        EngineProcess engine(with_args(args));
        EXPECT_EQ(engine.read_line(), "quillmore-engine 0.1.56");
        // No ready event follows the version line, so the engine did not go on to serve requests.
        EXPECT_EQ(engine.read_line(2s), std::nullopt);
        EXPECT_EQ(engine.wait_exit(), 0);
        bool reported = engine.error_output().find("[engine] ignoring unknown argument --Bogus\n") != std::string::npos;
        // Of the four cases, just the third starts with --Bogus, so the report is expected there
        // and has to be absent in the others.
        EXPECT_EQ(reported, args[0] == "--Bogus");
        EXPECT_EQ(engine.error_output().find("--bogus"), std::string::npos);  // after --version: never read
    }
    // The second case named this path ahead of --version, so the database is opened only after the
    // arguments have been read.
    EXPECT_FALSE(std::filesystem::exists(db));
}

// The end of input is a normal end with exit code 0, even without a single request. The raw line
// is compared, which also fixes the order of the keys and the spacing.
TEST(EngineProcess, EmptyInputGivesOnlyTheReadyEvent) {
    EngineProcess engine(with_args({}));
    engine.close_input();
    EXPECT_EQ(engine.read_line(), R"({"event":"ready","version":"0.1.56"})");
    EXPECT_EQ(engine.read_line(), std::nullopt);
    EXPECT_EQ(engine.wait_exit(), 0);
    EXPECT_EQ(engine.error_output(), "");
}

// Names are matched exactly, including case. As --DB is unknown it takes no value, so "x" is
// reported as an argument of its own, while "--db=y" is reported as one. A final --model without a
// value is not reported and leaves no model configured.
TEST(EngineProcess, UnknownArgumentsAreReportedAndIgnored) {
    EngineProcess engine(with_args({"--DB", "x", "--db=y", "--model"}));
    engine.expect_ready();
    auto status = engine.request(R"({"id":1,"cmd":"status"})");
    EXPECT_EQ(status["model"], nullptr);
    EXPECT_EQ(status["llm"], "no model configured");
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
    EXPECT_EQ(engine.error_output(),
              "[engine] ignoring unknown argument --DB\n"
              "[engine] ignoring unknown argument x\n"
              "[engine] ignoring unknown argument --db=y\n");
}

// The last --db has no value and still overrides the path before it, so the words go to memory and
// the first file is not created.
TEST(EngineProcess, DbAsLastArgumentMeansMemory) {
    TempDir dir;
    EngineProcess engine(EngineOptions{{"--db", dir.file("first.sqlite"), "--db"}, kNoModel});
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"add_word","word":"x"})")["ok"], true);
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
    EXPECT_EQ(engine.error_output(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("first.sqlite")));
}

TEST(EngineProcess, TheLaterDbWins) {
    TempDir dir;
    {
        // The block ends this engine's lifetime before the second one opens the file, so the word
        // found later has to come from disk.
        EngineProcess engine(with_args({"--db", dir.file("first.sqlite"), "--db", dir.file("second.sqlite")}));
        engine.expect_ready();
        EXPECT_EQ(engine.request(R"({"id":1,"cmd":"add_word","word":"kept"})")["ok"], true);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("first.sqlite")));
    EngineProcess again(with_args({"--db", dir.file("second.sqlite")}));
    again.expect_ready();
    EXPECT_EQ(again.request(R"({"id":2,"cmd":"list_words"})")["words"], nlohmann::json({"kept"}));
}

// --model goes before the variable. A path is reported in status even when no file is there, and
// the reason in llm is repeated by the commands that need a model.
TEST(EngineProcess, ModelPathFromArgumentsOrEnvironment) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> env;
        nlohmann::json model;
        std::string llm;
    };
    // An unset variable gives a null model, an empty one gives the path "" and a "not found"
    // message with nothing after the colon. The byte FF is not valid UTF-8, so the reply carries
    // the replacement character, EF BF BD, in its place.
    const Case cases[] = {
        {{}, std::nullopt, nullptr, "no model configured"},
        {{"--model", "/nowhere/m.gguf"}, std::nullopt, "/nowhere/m.gguf", "model not found: /nowhere/m.gguf"},
        {{}, "/env/m.gguf", "/env/m.gguf", "model not found: /env/m.gguf"},
        {{"--model", "/arg/m.gguf"}, "/env/m.gguf", "/arg/m.gguf", "model not found: /arg/m.gguf"},
        {{}, "", "", "model not found: "},
        {{}, "/bad\xff.gguf", "/bad\xEF\xBF\xBD.gguf", "model not found: /bad\xEF\xBF\xBD.gguf"},
    };
    for (const Case& c : cases) {
        EngineProcess engine(EngineOptions{c.args, {{"QUILLMORE_MODEL", c.env}}});
        engine.expect_ready();
        auto status = engine.request(R"({"id":1,"cmd":"status"})");
        EXPECT_EQ(status["model"], c.model);
        EXPECT_EQ(status["llm"], c.llm);
        // Without a model the deep check still succeeds, with no issues and the reason in llm,
        // whereas generate has nothing to return and fails.
        auto deep = engine.request(R"({"id":2,"cmd":"check_deep","text":"He go."})");
        EXPECT_EQ(deep, (nlohmann::json{{"id", 2}, {"issues", nlohmann::json::array()}, {"llm", c.llm}, {"ok", true}}));
        auto generated = engine.request(R"({"id":3,"cmd":"generate","text":"hi"})");
        EXPECT_EQ(generated, (nlohmann::json{{"error", "local model unavailable: " + c.llm}, {"id", 3}, {"ok", false}}));
    }
}

// The file exists, so the engine gets past the "model not found" answer and fails while loading,
// which happens after the ready event.
TEST(EngineProcess, AModelThatFailsToLoadStopsTheWorker) {
    TempDir dir;
    const std::string model = dir.file("broken.gguf");
    FILE* f = std::fopen(model.c_str(), "w");
    std::fputs("not a model", f);
    std::fclose(f);
    EngineProcess engine(with_args({"--model", model}));
    engine.expect_ready();
    std::string llm;
    // Loading runs beside the input loop, so the state is polled: up to 500 tries 20 ms apart,
    // about 10 seconds of sleep at most. The pause is skipped once the error shows.
    for (int i = 0; i < 500 && llm.rfind("error: ", 0) != 0; ++i) {
        llm = engine.request(R"({"id":1,"cmd":"status"})")["llm"].get<std::string>();
        if (llm.rfind("error: ", 0) != 0) std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(llm.rfind("error: ", 0), 0u) << llm;
    // Requests that reach the worker while it winds down get its start-up error; after that the
    // channel is closed.
    json deep;
    for (int i = 0; i < 500; ++i) {
        deep = engine.request(R"({"id":2,"cmd":"check_deep","text":"x"})");
        if (deep.value("error", "") == "llm worker stopped") break;
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(deep, (json{{"error", "llm worker stopped"}, {"id", 2}, {"ok", false}}));
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"generate","text":"x"})"),
              (json{{"error", "llm worker stopped"}, {"id", 3}, {"ok", false}}));
    // The failed load does not clear the configured path, and the shutdown below is still answered
    // and ends with exit code 0 although the worker has gone.
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"status"})")["model"], model);
    engine.write_line(R"({"id":5,"cmd":"shutdown"})");
    EXPECT_EQ(engine.read_json(), (json{{"id", 5}, {"ok", true}}));
    EXPECT_EQ(engine.wait_exit(), 0);
}

// A long check of words the list lacks: a status sent meanwhile is answered before it, a check
// of the same text gets its findings in its own tone, and what comes after a write waits for it.
TEST(EngineProcess, RequestsSentDuringALongCheckAreAnsweredAsFarAsTheyMay) {
    static constexpr std::string_view kSyllables[] = {"bro", "va", "quel", "mor", "stou", "dri", "zan", "plo"};
    std::string text = "Now plz read them: ";
    // Makes 400 different words by writing k in base 8, lowest digit first, with a syllable for
    // each digit. 9 is 1 and 1, so it gives "trvava"; 8 is 0 and 1 and gives "trbrova".
    for (std::size_t k = 0; k < 400; ++k) {
        std::string word = "tr";
        // The size test lets k = 0 through once, giving "trbro"; without it the first word would
        // be a bare "tr".
        for (std::size_t rest = k; rest > 0 || word.size() == 2; rest /= std::size(kSyllables)) {
            word += kSyllables[rest % std::size(kSyllables)];
        }
        // Every tenth word closes a sentence, which makes 40 sentences of ten words, the first
        // with the opening words in front.
        text += word + (k % 10 == 9 ? ". " : ", ");
    }
    EngineProcess engine(with_args({}));
    engine.expect_ready();
    const std::string check = json{{"cmd", "check_fast"}, {"text", text}}.dump();
    // Puts the id, and anything more, in front of the fields of the ready-made request: substr(1)
    // drops its opening brace. The text is therefore the same in requests 1, 3 and 6.
    auto with_id = [&check](int id, std::string_view more = "") {
        return "{\"id\":" + std::to_string(id) + std::string(more) + "," + check.substr(1);
    };
    // All seven lines are written before a reply is read, so that the later requests arrive while
    // the first check is still running.
    engine.write_line(with_id(1));
    engine.write_line(R"({"id":2,"cmd":"status"})");
    engine.write_line(with_id(3, R"(,"tone":"casual")"));
    engine.write_line(R"({"id":4,"cmd":"add_word","word":"trbro"})");
    engine.write_line(R"({"id":5,"cmd":"status"})");
    engine.write_line(with_id(6));
    engine.write_line(R"({"id":7,"cmd":"ping"})");
    std::vector<json> replies;
    for (int k = 0; k < 7; ++k) replies.push_back(engine.read_json(120s));
    std::vector<int> order;
    for (const json& reply : replies) order.push_back(reply["id"].get<int>());
    // Status 2 overtakes the check, but status 5 does not, as it comes after the write in 4. This
    // is an ASSERT because the checks below pick replies by position: replies[0] is id 2 and
    // replies[1] is id 1.
    ASSERT_EQ(order, (std::vector<int>{2, 1, 3, 4, 5, 6, 7}));

    EXPECT_TRUE(replies[0]["store"].is_object());
    auto originals = [](const json& reply) {
        std::vector<std::string> found;
        for (const json& issue : reply["issues"]) found.push_back(issue["original"].get<std::string>());
        return found;
    };
    const std::vector<std::string> first = originals(replies[1]);
    // Guards the indexing and the iterator arithmetic that follow. "plz" and the made-up words
    // come in the order of the text.
    ASSERT_GE(first.size(), 400u);
    EXPECT_EQ(first[0], "plz");
    EXPECT_EQ(first[1], "trbro");
    // The same findings, but for the word the casual tone allows.
    EXPECT_EQ(originals(replies[2]), std::vector<std::string>(first.begin() + 1, first.end()));
    EXPECT_EQ(replies[3], (json{{"id", 4}, {"ok", true}, {"stored", "memory"}}));
    EXPECT_TRUE(replies[4]["store"].is_object());
    // Checked again after the word was added: it is no longer flagged.
    std::vector<std::string> without = first;
    // Takes out "trbro", the second finding, which is the word that request 4 added.
    without.erase(without.begin() + 1);
    EXPECT_EQ(originals(replies[5]), without);
}

// The third line is already written when shutdown is handled, yet it gets no reply: the output
// ends after the answer to shutdown.
TEST(EngineProcess, ShutdownIsAnsweredAndNothingAfterIsRead) {
    EngineProcess engine(with_args({}));
    engine.expect_ready();
    engine.write_line(R"({"id":1,"cmd":"ping"})");
    engine.write_line(R"({"id":2,"cmd":"shutdown"})");
    engine.write_line(R"({"id":3,"cmd":"ping"})");
    EXPECT_EQ(engine.read_line(), R"({"id":1,"ok":true})");
    EXPECT_EQ(engine.read_line(), R"({"id":2,"ok":true})");
    EXPECT_EQ(engine.read_line(), std::nullopt);
    EXPECT_EQ(engine.wait_exit(), 0);
}

TEST(EngineProcess, LinesEndInLineFeedsOrCarriageReturnsOrTheEndOfInput) {
    EngineProcess engine(with_args({}));
    engine.expect_ready();
    // Two requests with blank lines between them: spaces and a tab, an empty line, and a lone
    // carriage return with line feed. The blank ones get no reply, and the last request counts
    // although no line end follows it.
    engine.write_raw("{\"id\":1,\"cmd\":\"ping\"}\r\n   \t \n\n\r\n{\"id\":2,\"cmd\":\"ping\"}");
    engine.close_input();
    EXPECT_EQ(engine.read_line(), R"({"id":1,"ok":true})");
    EXPECT_EQ(engine.read_line(), R"({"id":2,"ok":true})");
    EXPECT_EQ(engine.read_line(), std::nullopt);
    EXPECT_EQ(engine.wait_exit(), 0);
}

TEST(EngineProcess, ALineThatIsNotUtf8IsABadRequestAndReadingGoesOn) {
    EngineProcess engine(with_args({}));
    engine.expect_ready();
    // C3 opens a two-byte character, but 28 is not a valid second byte. The line is refused before
    // its JSON is read, so the reply has id 0 instead of the 1 written in it.
    engine.write_raw("{\"id\":1,\"cmd\":\"ping\",\"text\":\"\xC3\x28\"}\n");
    EXPECT_EQ(engine.read_json(), (nlohmann::json{{"error", "bad request: stream did not contain valid UTF-8"},
                                                  {"id", 0},
                                                  {"ok", false}}));
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"ping"})"), (nlohmann::json{{"id", 2}, {"ok", true}}));
}

// Writing to a pipe whose reader has gone raises a signal that by default ends the process. The
// exit code 0 shows that the engine outlives its lost output.
TEST(EngineProcess, AClosedOutputDoesNotStopTheEngine) {
    TempDir dir;
    EngineProcess engine(with_args({"--db", dir.file("q.sqlite")}));
    engine.expect_ready();
    engine.close_output();
    // The words w0 to w49 differ, so the count of 50 below shows that none was lost. The id is the
    // same throughout, as no reply is read.
    for (int i = 0; i < 50; ++i) engine.write_line(R"({"id":1,"cmd":"add_word","word":"w)" + std::to_string(i) + "\"}");
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);

    // Every request was still carried out.
    EngineProcess again(with_args({"--db", dir.file("q.sqlite")}));
    again.expect_ready();
    EXPECT_EQ(again.request(R"({"id":2,"cmd":"list_words"})")["words"].size(), 50u);
}

TEST(EngineProcess, ADatabaseThatCannotBeOpenedFallsBackToMemory) {
    TempDir dir;
    // Makes an ordinary empty file and then uses its name as a folder in the path, so the database
    // can be neither created nor opened there.
    FILE* f = std::fopen(dir.file("plain").c_str(), "w");
    std::fclose(f);
    const std::string db = dir.file("plain/q.sqlite");
    EngineProcess engine(with_args({"--db", db}));
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"add_word","word":"x"})")["ok"], true);
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"list_words"})")["words"], nlohmann::json({"x"}));
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
    // The whole error output is compared: the fallback is reported once, with the path and the
    // reason, and the session goes on as usual.
    EXPECT_EQ(engine.error_output(), "[engine] cannot open db " + db + ": unable to open database file; using memory\n");
}

TEST(EngineProcess, OpeningCreatesMissingFolders) {
    TempDir dir;
    // None of the three folders exists yet; the temporary folder is the only part of the path that
    // does.
    const std::string db = dir.file("a/b/c/quillmore.sqlite");
    {
        EngineProcess engine(with_args({"--db", db}));
        engine.expect_ready();
    }
    EXPECT_TRUE(std::filesystem::exists(db));
}

// Reads up to the end of the stream instead of asking for a size, since files under /proc and /sys
// do not report a useful one. A file that cannot be opened gives an empty string.
std::string file_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The engine's heap mappings, each with its size and what of it is on huge pages, in KB, and
// whether it is advised for them.
struct HeapMapping {
    // Size is the address range, not what is in use; huge_kb counts just the part already backed
    // by huge pages.
    std::size_t size_kb = 0;
    std::size_t huge_kb = 0;
    bool advised = false;
};

// Walks through smaps line by line and keeps the heap's entries. There can be several, because
// advice for part of a mapping splits it.
std::vector<HeapMapping> heap_mappings(pid_t pid) {
    std::istringstream smaps(file_text("/proc/" + std::to_string(pid) + "/smaps"));
    std::vector<HeapMapping> out;
    bool in_heap = false;
    for (std::string line; std::getline(smaps, line);) {
        // A mapping's first line starts with its address range; its fields are "Key: value".
        const std::size_t space = line.find(' ');
        // In a first line the dash of the range comes before the first space and the colon of the
        // device number after it. In "Size: 132 kB" the colon comes first, so the line is taken as
        // a field.
        if (line.find('-') < space && line.find(':') > space) {
            // Set anew at each first line, so the fields of the mapping after the heap are
            // skipped. out.back() below relies on this: in_heap is true only after an entry was
            // added.
            in_heap = line.ends_with("[heap]");
            if (in_heap) out.emplace_back();
            continue;
        }
        if (!in_heap) continue;
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        // The whole key is compared, so "KernelPageSize:" is not mistaken for "Size:".
        if (key == "Size:") fields >> out.back().size_kb;
        if (key == "AnonHugePages:") fields >> out.back().huge_kb;
        if (key == "VmFlags:") {
            // The flags are two-letter codes, and "hg" marks a mapping advised for huge pages.
            for (std::string flag; fields >> flag;) out.back().advised = out.back().advised || flag == "hg";
        }
    }
    return out;
}

// Where the kernel gives huge pages only on advice, the engine takes a large heap at once and
// advises them for it, so that what it builds and what its caches keep later are not faulted in
// page by page; elsewhere, and under an allocator other than glibc's (the sanitizer's, which
// refuses malloc's settings), its memory is left as it is.
TEST(EngineProcess, BuildsOnAHeapOfHugePagesWhereTheKernelGivesThemOnAdvice) {
#ifdef __SANITIZE_ADDRESS__
    constexpr bool glibc_malloc = false;
#else
    constexpr bool glibc_malloc = true;
#endif
    // The kernel lists its modes with the active one in brackets, as in "always [madvise] never".
    // Where the file is missing the text is empty and the test expects no advice.
    const bool on_advice =
        glibc_malloc && file_text("/sys/kernel/mm/transparent_hugepage/enabled").find("[madvise]") != std::string::npos;
    EngineProcess engine(with_args({}));
    engine.expect_ready();
    // Has the engine do real work before its memory is measured, as pages are backed when they are
    // touched.
    auto answer = engine.request(R"({"id":1,"cmd":"check_fast","text":"This is is a test."})");
    EXPECT_EQ(answer["ok"], true);
    std::size_t advised_kb = 0, huge_kb = 0;
    for (const HeapMapping& mapping : heap_mappings(engine.pid())) {
        if (!mapping.advised) continue;
        advised_kb += mapping.size_kb;
        huge_kb += mapping.huge_kb;
    }
    if (on_advice) {
        // The sum runs over all advised pieces and is in KB: 124 * 1024 = 126976.
        EXPECT_GE(advised_kb, 124u * 1024);  // the room, less its ends cut to whole huge pages
        // Only asks for some, since how much is backed depends on the pages touched and on the
        // huge pages the kernel has free.
        EXPECT_GT(huge_kb, 0u);
    } else {
        EXPECT_EQ(advised_kb, 0u);
    }
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
}

}  // namespace
}  // namespace quillmore_engine::testing
