// The learning commands through the engine's line handler on a learner database file: weak-word
// scans and counts, long-sentence reports and the profile with its clarity block (no rule set
// built), practice sessions, previews and answers over 5,000 items with the full rule set, and
// lessons from the cache; and the work around the model of a lesson and of a chat turn. Replies
// go to /dev/null.
#include "engine.h"
#include "learning/chat.h"
#include "learning/clarity.h"
#include "learning/lesson.h"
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

// Owns a temporary directory, a /dev/null stream and the engine that uses both. The unique_ptr
// member rules out copying and the declared destructor keeps the compiler from adding a move, so
// one object closes the stream and deletes the directory once.
class EngineOnFile {
public:
    explicit EngineOnFile(bool build_rules = false) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmore-bench-XXXXXX").string();
        // mkdtemp writes the generated suffix over the X's in place, so the pattern has to be a
        // writable string and not a literal.
        dir_ = mkdtemp(pattern.data());
        sink_ = std::fopen("/dev/null", "w");
        start(build_rules);
    }
    // A new engine on the same file, with empty rule caches.
    void start(bool build_rules) {
        // The old engine goes first: make_unique builds the new one before the assignment would
        // drop the old, so without this reset two engines would have the same database open for a
        // while.
        engine_.reset();
        engine_ = std::make_unique<Engine>(Engine::with_rules(
            db(), std::nullopt, std::nullopt, std::make_shared<quillmore_engine::ModelStatus>("no model configured"),
            quillmore_engine::make_output_writer(sink_), build_rules));
    }
    ~EngineOnFile() {
        // Order matters here. The engine's output writer was made from sink_, so the engine ends
        // before the stream is closed, and the directory with the database goes last.
        engine_.reset();
        std::fclose(sink_);
        std::filesystem::remove_all(dir_);
    }
    // The reference is good until the next start(), which destroys this engine; fetch it again
    // after a restart.
    Engine& engine() { return *engine_; }
    std::string db() const { return (dir_ / "quillmore.sqlite").string(); }

private:
    std::filesystem::path dir_;
    // Opened once in the constructor and handed to the writer of every engine that start() makes,
    // so start() must not close it.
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
    // The limit is in bytes and is checked before a whole paragraph is added. The paragraph has
    // 357 bytes, so 19 copies give 6,783, still too few, and the loop stops at 20 copies with
    // 7,140.
    std::string text;
    while (text.size() < 7'000) text += paragraph;
    return text;
}

void BM_VocabScan(benchmark::State& state) {
    EngineOnFile setup;
    // Built once, outside the timed loop. dump() without an indent escapes line breaks in strings
    // and adds none of its own, so the request is a single line, as the line handler takes it.
    const std::string line = nlohmann::json{{"id", 1}, {"cmd", "vocab_scan"}, {"final", true}, {"text", email_text()}}.dump();
    for (auto _ : state) benchmark::DoNotOptimize(setup.engine().handle_line(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VocabScan)->Unit(benchmark::kMicrosecond);

// Each count followed by its sync of the practice items (the window reads and item writes), as
// the first vocab_count after start and then one every ten minutes does.
void BM_VocabCountWithSync(benchmark::State& state) {
    EngineOnFile setup;
    // A second connection to the file the engine already has open. This benchmark calls the vocab
    // handler on it directly, so neither the decoding of the request nor the engine's line
    // handling is in the figure.
    quillmore_engine::store::Store store = quillmore_engine::store::Store::open(setup.db()).value();
    const auto request = quillmore_engine::protocol::decode_request(
                             R"({"id":1,"cmd":"vocab_count","words":400,"counts":{"very":9,"just":7,"get":8,"a_lot":3}})")
                             .value();
    // The sync time is declared inside the loop, so every pass hands the handler a zero again;
    // declared outside, it could carry a value from one pass to the next and the sync would no
    // longer run each time.
    for (auto _ : state) {
        std::int64_t never_synced = 0;
        benchmark::DoNotOptimize(quillmore_engine::vocab::handle(store.connection(), request,
                                                                 quillmore_engine::store::now(), never_synced));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VocabCountWithSync)->Unit(benchmark::kMicrosecond);

// One engine serves the whole loop, so the syncs, being minutes apart, weigh little here. The
// figure also includes parsing the JSON line, and the request counts three words instead of four,
// so its gap to BM_VocabCountWithSync is not the cost of the sync alone.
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
    // The day number, 0 to 19, keeps the twenty sentences of a request different from one another;
    // every iteration sends the same twenty.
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
    // Events lie 24 seconds apart going back from now: 100,000 of them span 2,400,000 seconds,
    // about 27.8 days, so a count above 100,800 would reach past 28 days. The two remainders are
    // tied: i % 3 is 0 just where i % 6 is 0 or 3, so article and connector events are all
    // "observed" and the other four categories all "accepted". The open transaction spares SQLite
    // a commit for every row.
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

// Times the clarity block alone on a connection of its own, without the engine's request handling.
// The rows are written before the loop, so filling the table is not timed.
void BM_ClarityProfile(benchmark::State& state) {
    EngineOnFile setup;
    fill_events(setup.db(), state.range(0));
    quillmore_engine::store::Store store = quillmore_engine::store::Store::open(setup.db()).value();
    for (auto _ : state) benchmark::DoNotOptimize(quillmore_engine::clarity::profile(store, quillmore_engine::store::now()));
}
BENCHMARK(BM_ClarityProfile)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The rows come in through another connection after the engine has opened the file; they are
// committed before the first request, so the engine's reads find them.
void BM_Profile(benchmark::State& state) {
    EngineOnFile setup;
    fill_events(setup.db(), state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(setup.engine().handle_line(R"({"id":1,"cmd":"profile"})"));
}
BENCHMARK(BM_Profile)->Arg(100'000)->Unit(benchmark::kMillisecond);

// 5,000 items, 1,000 of them due, each with 14 example sentences the rules find clean.
void fill_items(const std::string& db) {
    quillmore_engine::store::Store store = quillmore_engine::store::Store::open(db).value();
    sqlite3* c = store.connection();
    const std::int64_t now = quillmore_engine::store::now();
    const char* categories[] = {"preposition", "article", "word_choice", "verb_form", "collocation"};
    const char* subjects[] = {"Our team", "My sister", "The new manager", "Every student", "The old printer",
                              "A friend of mine", "The client", "This city", "The library", "Our neighbour",
                              "The teacher", "His brother", "The company", "Her colleague"};
    (void)quillmore_engine::store::exec(c, "BEGIN");
    // The number i goes into the wording, so each pattern is unique, as in "preposition|depend of
    // 0=>depend on 0", and the examples can refer to their item by it. Items below 1,000 fell due
    // a minute ago, the others fall due in a day. Boxes run from 0 to 5 and practice counts from 0
    // to 2.
    for (int i = 0; i < 5'000; ++i) {
        const std::string original = "depend of " + std::to_string(i);
        const std::string replacement = "depend on " + std::to_string(i);
        const std::string pattern = std::string(categories[i % 5]) + "|" + original + "=>" + replacement;
        (void)quillmore_engine::store::execute(
            c,
            "INSERT INTO items (pattern, category, kind, original, replacement, message, wild_count, first_seen, "
            "last_seen, box, due, practiced) VALUES (?1, ?2, 'grammar', ?3, ?4, 'Use on.', ?5, 1, ?6, ?7, ?8, ?9)",
            pattern, std::string_view(categories[i % 5]), original, replacement, std::int64_t{1 + i % 7},
            now - i, std::int64_t{i % 6}, i < 1'000 ? now - 60 : now + 86'400, std::int64_t{i % 3});
        // The bound must not exceed the number of subjects, which is 14. For i = 0 and e = 0 the
        // parts join to "Our team will depend on the weather on day 1 of trip 0."; day and trip
        // together make all 70,000 sentences different.
        for (int e = 0; e < 14; ++e) {
            (void)quillmore_engine::store::execute(
                c,
                "INSERT INTO examples (pattern, ts, source, before, wrong, answer, after) "
                "VALUES (?1, ?2, 'own', ?3, 'depend of', 'depend on', ?4)",
                pattern, now - e, std::string(subjects[e]) + " will ",
                " the weather on day " + std::to_string(e + 1) + " of trip " + std::to_string(i) + ".");
        }
    }
    (void)quillmore_engine::store::exec(c, "COMMIT");
}

class PracticeDatabase {
public:
    // setup_ is complete before the body runs, so the database file's directory exists when
    // fill_items opens a store in it.
    PracticeDatabase() : setup_(/*build_rules=*/true) { fill_items(setup_.db()); }
    EngineOnFile& setup() { return setup_; }

private:
    EngineOnFile setup_;
};

// The static is built on the first call, so the costly fill happens once, and not at all when no
// practice benchmark is run. All of them then share the file and the current engine, so what one
// writes, the next one sees.
PracticeDatabase& practice_database() {
    static PracticeDatabase database;
    return database;
}

// A new engine for every call: the rule group's caches start empty.
void BM_PracticeCold(benchmark::State& state, const char* line) {
    // Fetched before the loop so that a first call, which fills the database, stays out of the
    // timing.
    EngineOnFile& setup = practice_database().setup();
    for (auto _ : state) {
        state.PauseTiming();
        setup.start(/*build_rules=*/true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(setup.engine().handle_line(line));
    }
}

void BM_PracticeWarm(benchmark::State& state, const char* line) {
    EngineOnFile& setup = practice_database().setup();
    // An untimed call with the same line fills the caches first. No start() here: the engine is
    // whichever one the last benchmark left behind.
    setup.engine().handle_line(line);
    for (auto _ : state) benchmark::DoNotOptimize(setup.engine().handle_line(line));
}

// BM_PracticeAnswer steps its exercise numbers by 30 to match this limit; change the two together.
constexpr const char* kSession = R"({"id":1,"cmd":"practice_session","limit":30})";
constexpr const char* kPreview = R"({"id":1,"cmd":"practice_preview","limit":30})";
// The iterations are fixed because the library would otherwise choose their number from the timed
// part alone, while each one also needs an untimed engine with its rules built.
BENCHMARK_CAPTURE(BM_PracticeCold, session, kSession)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PracticeWarm, session, kSession)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PracticeCold, preview, kPreview)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_PracticeWarm, preview, kPreview)->Unit(benchmark::kMillisecond);

// Answering the exercises of a session, one after another; a new session when they run out, with
// the answered items made due again.
void BM_PracticeAnswer(benchmark::State& state) {
    EngineOnFile& setup = practice_database().setup();
    // The library may call this function several times with growing iteration counts, and the
    // numbering below begins again at x1 each time, so the engine has to be new as well.
    setup.start(/*build_rules=*/true);
    quillmore_engine::store::Store side = quillmore_engine::store::Store::open(setup.db()).value();
    std::uint64_t next = 0;
    std::uint64_t last = 0;
    for (auto _ : state) {
        // Both counters start at 0, so the first pass opens a session. It sets last to 30, and the
        // answers go to x1 up to x30; then next equals last again, a second session raises last to
        // 60, and x31 follows. The ids are worked out this way because the replies go to
        // /dev/null.
        if (next == last) {
            // The pause covers the update and the new session, leaving just the answers timed. The
            // update matches every item with a practice count above zero, including those
            // fill_items seeded with 1 or 2, so more than the first 1,000 items become due.
            state.PauseTiming();
            (void)quillmore_engine::store::execute(side.connection(), "UPDATE items SET due = ?1 WHERE practiced > ?2",
                                                   quillmore_engine::store::now() - 60, std::int64_t{0});
            setup.engine().handle_line(kSession);
            last += 30;
            next = last - 30;
            state.ResumeTiming();
        }
        ++next;
        const std::string line = R"({"id":2,"cmd":"practice_answer","exercise_id":"x)" + std::to_string(next) +
                                 R"(","answer":"I will depend on the weather."})";
        benchmark::DoNotOptimize(setup.engine().handle_line(line));
    }
}
// Registered after the other practice benchmarks, and by default they run in that order, so the
// changes it makes to the shared items come after their measurements.
BENCHMARK(BM_PracticeAnswer)->Unit(benchmark::kMillisecond);

// A lesson in its stored form, with each sentence already split into before, answer and after; the
// model's answer further down marks the gap with ___ instead.
const char* kLessonBody =
    R"({"category":"article","title":"A or an","explanation":"Use an before a vowel sound.","tips":["Say it aloud."],)"
    R"("exercises":[{"kind":"choose","before":"I ate ","answer":"an","wrong":["a"],"after":" apple.","why":"A vowel."},)"
    R"({"kind":"choose","before":"We saw ","answer":"an","wrong":["a"],"after":" owl.","why":"A vowel."},)"
    R"({"kind":"choose","before":"","answer":"The","wrong":["A"],"after":" sun is hot.","why":"Only one."},)"
    R"({"kind":"fill","before":"She is ","answer":"an","wrong":["a"],"after":" engineer.","why":"A vowel."},)"
    R"({"kind":"fill","before":"He waited ","answer":"an","wrong":["a"],"after":" hour.","why":"Silent h."}],)"
    R"("mistakes":[{"original":"a apple","replacement":"an apple","message":"Use an."}],"created":1700000000})";

void BM_LessonCacheHit(benchmark::State& state) {
    // No rule set is built. The lesson is saved through a store that closes at the end of the
    // inner block, before timing starts, and its category has to be the "article" the request
    // names, or the lookup would not find it.
    EngineOnFile setup;
    {
        quillmore_engine::store::Store store = quillmore_engine::store::Store::open(setup.db()).value();
        auto lesson = quillmore_engine::lesson::read_lesson(kLessonBody).value();
        (void)quillmore_engine::lesson::save(store.connection(), lesson, std::nullopt);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(setup.engine().handle_line(R"({"id":42,"cmd":"lesson","category":"article"})"));
    }
}
BENCHMARK(BM_LessonCacheHit)->Unit(benchmark::kMicrosecond);

// The model's answer: six exercises the checks keep.
const char* kLessonAnswer = R"({"title":"A or an","explanation":"Use an before a vowel sound.","tips":["Listen."],
  "exercises":[
    {"kind":"choose","sentence":"I ate ___ apple for lunch.","answer":"an","wrong":["a"],"why":"A vowel sound."},
    {"kind":"choose","sentence":"She is ___ engineer at our office.","answer":"an","wrong":["a"],"why":"A vowel sound."},
    {"kind":"choose","sentence":"We saw ___ elephant at the zoo.","answer":"an","wrong":["a"],"why":"A vowel sound."},
    {"kind":"fill","sentence":"He waited for ___ hour at the station.","answer":"an","wrong":["a"],"why":"A silent h."},
    {"kind":"fill","sentence":"It was ___ honest mistake.","answer":"an","wrong":["a"],"why":"A silent h."},
    {"kind":"fill","sentence":"They bought ___ umbrella yesterday.","answer":"an","wrong":["a"],"why":"A vowel sound."}]})";

// What a generated lesson costs besides the model: its own rule set, the parse and six checked
// sentences (without the cache write).
void BM_LessonCompletion(benchmark::State& state) {
    using namespace quillmore_engine::lesson;
    auto exercises = std::make_shared<LessonExercises>();
    // The completion is made anew inside the loop so that its setup is part of the figure. The
    // count of six guards the measurement: if a check dropped a sentence, less work would be
    // timed, so the run is reported as an error.
    for (auto _ : state) {
        auto done = completion(Context{"article", {}, std::nullopt, std::nullopt, {}, exercises, 7, 1});
        const nlohmann::json reply = done(std::string(kLessonAnswer), 100);
        if (reply["lesson"]["exercises"].size() != 6) state.SkipWithError("the checks dropped an exercise");
    }
}
BENCHMARK(BM_LessonCompletion)->Unit(benchmark::kMillisecond);

void BM_ChatParse(benchmark::State& state) {
    const auto request = quillmore_engine::protocol::decode_request(
                             R"({"id":1,"cmd":"chat_turn","scenario":"interview","answer":"I think my biggest strength is that I am very good in solving problems, in my last job I was fixing the bugs fast."})")
                             .value();
    const auto turn = quillmore_engine::chat::Turn::from_request(request).value();
    // Kept as a string outside the loop, like the decoded turn, so that the timing holds the parse
    // and no copying of the literal.
    const std::string answer =
        R"({"better":"My biggest strength is solving problems. In my last job, I was usually the one who fixed urgent bugs quickly.","natural":6,"clear":7,"complete":4,"tip":"Give one specific example: which bug, what you did and what changed.","praise":"You linked your strength to real work experience.","reply":"Interviewer: That's useful. Can you walk me through one bug you fixed and how you approached it?"})";
    for (auto _ : state) benchmark::DoNotOptimize(quillmore_engine::chat::parse(answer, turn));
}
BENCHMARK(BM_ChatParse)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main(), which reads the library's flags, such as --benchmark_filter, and runs the
// benchmarks that the macros above registered during static initialisation.
BENCHMARK_MAIN();
