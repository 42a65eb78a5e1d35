// Lessons and role-play chat through the binary without a model: cached lessons served and
// answerable, the requests refused, the scenarios, openers and the turn errors.
#include "engine_process.h"

#include "../test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

// The lesson as the cache stores it. The order matters, since the tests address exercises by
// index: 0 and 2 are of kind choose, 1 is of kind fill. The third opens its sentence, so its
// answer is capitalised. The text must hold no single quote, because seeded puts it straight into
// an SQL string.
const char* kArticleBody =
    R"({"category":"article","title":"A or an","explanation":"Use an before a vowel sound.","tips":["Say it aloud."],)"
    R"("exercises":[{"kind":"choose","before":"I ate ","answer":"an","wrong":["a"],"after":" apple.","why":"A vowel."},)"
    R"({"kind":"fill","before":"She is ","answer":"an","wrong":["a"],"after":" engineer.","why":"A vowel."},)"
    R"({"kind":"choose","before":"","answer":"The","wrong":["A"],"after":" sun is hot.","why":"Only one."}],)"
    R"("mistakes":[{"original":"a apple","replacement":"an apple","message":"Use an."}],"created":1700000000})";

// A learner database whose lesson cache holds an article lesson made at level B1.
std::string seeded(const TempDir& dir) {
    const std::string db = dir.file("q.sqlite");
    // The table and its row are written before the engine starts, since seeded runs while the
    // engine's constructor argument is being built.
    RawDb raw(db);
    raw.exec("CREATE TABLE lessons (category TEXT PRIMARY KEY, ts INTEGER NOT NULL, level TEXT NOT NULL DEFAULT '', "
             "body TEXT NOT NULL)");
    raw.exec(std::string("INSERT INTO lessons VALUES ('article', 1700000000, 'B1', '") + kArticleBody + "')");
    return db;
}

TEST(LessonCommand, ACachedLessonIsServedAndItsExercisesAnswered) {
    TempDir dir;
    // The directory is declared before the engine and so destroyed after it, once the process
    // using the database has ended.
    EngineProcess engine(on_file(seeded(dir)));
    engine.expect_ready();
    // The spaces around the category are deliberate: the lesson is still found, so the name is
    // trimmed before the lookup.
    const json reply = engine.request(R"({"id":42,"cmd":"lesson","category":"  article  "})");
    // Stops here on a refusal, with the reply printed, because the checks below read fields that
    // only a served lesson has.
    ASSERT_EQ(reply["ok"], true) << reply;
    EXPECT_EQ(reply["ms"], 0);
    const json& lesson = reply["lesson"];
    EXPECT_EQ(lesson["cached"], true);
    EXPECT_EQ(lesson["created"], 1700000000);
    EXPECT_EQ(lesson["category"], "article");
    EXPECT_EQ(lesson["title"], "A or an");
    EXPECT_EQ(lesson["mistakes"], json::parse(R"([{"message":"Use an.","original":"a apple","replacement":"an apple"}])"));
    ASSERT_EQ(lesson["exercises"].size(), 3u);
    const json& first = lesson["exercises"][0];
    // The exercise id joins the request's id and the index: request 42, index 0 gives l42-0. The
    // answers sent below rely on this to reach l42-1.
    EXPECT_EQ(first["id"], "l42-0");
    EXPECT_EQ(first["pattern"], "lesson|article");
    EXPECT_EQ(first["source"], "lesson");
    const std::vector<std::string> options = first["options"];
    // Compared as a set, so the order of the options is left open. The stored exercise has only
    // "an" and "a"; "the" is added when the lesson is served.
    EXPECT_EQ(std::set<std::string>(options.begin(), options.end()), (std::set<std::string>{"a", "an", "the"}));
    // With the answer "The" at the start of the sentence, the options are all capitalised,
    // including the added "An".
    const std::vector<std::string> capital = lesson["exercises"][2]["options"];
    EXPECT_EQ(std::set<std::string>(capital.begin(), capital.end()), (std::set<std::string>{"A", "An", "The"}));
    // A fill exercise offers no options, and its stored list of wrong answers comes back as the
    // single string "a".
    EXPECT_EQ(lesson["exercises"][1]["options"], json::array());
    EXPECT_EQ(lesson["exercises"][1]["wrong"], "a");

    // "An" is graded correct against "an", so case is ignored. Grading also uses the exercise up,
    // which is why the second answer, though right, is refused.
    EXPECT_EQ(engine.request(R"({"id":43,"cmd":"practice_answer","exercise_id":"l42-1","answer":"An"})"),
              json::parse(R"({"grade":{"correct":true,"expected":"an","explanation":"A vowel.","note":""},"id":43,"ok":true})"));
    EXPECT_EQ(engine.request(R"({"id":44,"cmd":"practice_answer","exercise_id":"l42-1","answer":"an"})")["error"],
              "unknown or already answered exercise");
}

TEST(LessonCommand, CategoryFreshAndLevel) {
    TempDir dir;
    EngineProcess engine(on_file(seeded(dir)));
    engine.expect_ready();
    struct Case {
        const char* line;
        const char* outcome;  // "cached", or the error
    };
    // Only the boolean true asks for a fresh lesson; the string "true" does not. A blank level
    // counts as none, while " B1" is not trimmed, differs from the stored B1 and goes on to the
    // model. The category preposition is accepted but has no cached row, so it needs the model
    // too. With no model configured, that error shows that the cache was passed over.
    const Case cases[] = {
        {R"({"id":1,"cmd":"lesson","category":"logic"})", "no lesson for this category"},
        {R"({"id":1,"cmd":"lesson","category":""})", "no lesson for this category"},
        {R"({"id":1,"cmd":"lesson"})", "no lesson for this category"},
        {R"({"id":1,"cmd":"lesson","category":7})", "no lesson for this category"},
        {R"({"id":1,"cmd":"lesson","category":"article","fresh":"true"})", "cached"},
        {R"({"id":1,"cmd":"lesson","category":"article","fresh":true})", "local model unavailable: no model configured"},
        {R"({"id":1,"cmd":"lesson","category":"article","level":"B1"})", "cached"},
        {R"({"id":1,"cmd":"lesson","category":"article","level":"   "})", "cached"},
        {R"({"id":1,"cmd":"lesson","category":"article","level":"B2"})", "local model unavailable: no model configured"},
        {R"({"id":1,"cmd":"lesson","category":"article","level":" B1"})", "local model unavailable: no model configured"},
        {R"({"id":1,"cmd":"lesson","category":"preposition"})", "local model unavailable: no model configured"},
    };
    // One engine serves all the cases in order, so the cached outcomes after the refused fresh
    // request also show that a failed attempt leaves the stored lesson in place.
    for (const Case& c : cases) {
        const json reply = engine.request(c.line);
        if (std::string(c.outcome) == "cached") {
            EXPECT_EQ(reply["lesson"]["cached"], true) << c.line;
        } else {
            EXPECT_EQ(reply, (json{{"error", c.outcome}, {"id", 1}, {"ok", false}})) << c.line;
        }
    }
}

TEST(ChatCommands, ScenariosOpenersAndTurnErrors) {
    // No database argument is given here, and the model variable is removed so that a setting on
    // the host cannot change the last outcome.
    EngineProcess engine(EngineOptions{{}, {{"QUILLMORE_MODEL", std::nullopt}}});
    engine.expect_ready();
    const json scenarios = engine.request(R"({"id":1,"cmd":"chat_scenarios"})");
    ASSERT_EQ(scenarios["ok"], true);
    std::vector<std::string> ids;
    for (const json& s : scenarios["scenarios"]) ids.push_back(s["id"]);
    // A vector is compared, so the order of the scenarios counts as well as their names.
    EXPECT_EQ(ids, (std::vector<std::string>{"interview", "standup", "small_talk", "client", "free"}));
    // An answer of spaces only counts as no answer and brings the scenario's opener, which needs
    // no model.
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"chat_turn","scenario":"interview","answer":"   "})"),
              json::parse(R"({"id":2,"ok":true,"opener":true,"reply":"Thanks for joining today. To start, could you tell me a little about yourself and what you do now?"})"));
    struct Case {
        std::string line;
        std::string error;
    };
    // A missing scenario is reported as an empty name, and names are case-sensitive, so
    // "Interview" is unknown. The long answer has 601 characters, one above the figure in the
    // message. A null history is refused, while the last case leaves it out, passes the checks and
    // gets as far as the model.
    const Case cases[] = {
        {R"({"id":3,"cmd":"chat_turn","answer":"Hi"})", "unknown scenario \"\""},
        {R"({"id":3,"cmd":"chat_turn","scenario":"Interview","answer":"Hi"})", "unknown scenario \"Interview\""},
        {R"({"id":3,"cmd":"chat_turn","scenario":"free","answer":")" + std::string(601, 'a') + "\"}",
         "Keep an answer under 600 characters."},
        {R"({"id":3,"cmd":"chat_turn","scenario":"free","answer":"Hi","history":null})",
         "bad history: invalid type: null, expected a sequence"},
        {R"({"id":3,"cmd":"chat_turn","scenario":"free","answer":"Hi there"})",
         "local model unavailable: no model configured"},
    };
    for (const Case& c : cases) {
        const json reply = engine.request(c.line);
        EXPECT_EQ(reply["ok"], false) << c.line;
        // Only the beginning of the error is compared, so the engine may add detail after the
        // expected text.
        EXPECT_EQ(reply["error"].get<std::string>().substr(0, c.error.size()), c.error) << reply;
    }
}

}  // namespace
}  // namespace quillmore_engine::testing
