// Practice through the binary: sessions, previews and answers on database files, with exercises of
// every builder (phrase items, vocabulary, long sentences), and an attempt the store cannot record.
#include "engine_process.h"

#include "../test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

// Sends JSON request lines to the engine binary, compares the replies, and opens the database file
// directly to see what was stored. The fixture seeds one database through an accepted feedback,
// and its tests run on copies whose item sits in a chosen box, because the box decides the
// exercise: 0 gives choose, 2 gives fill and 4 gives fix. The other tests start from an empty file
// and reach an item through other commands, if they need one. An answer names the id that the
// latest session in the same process gave out, so a session has to come before it.
std::string answer_line(int id, const std::string& exercise, const std::string& answer) {
    return json{{"id", id}, {"cmd", "practice_answer"}, {"exercise_id", exercise}, {"answer", answer}}.dump();
}

// A mistake the learner accepted a fix for, with the sentence around it.
const char* kFeedback =
    R"({"id":1,"cmd":"feedback","feedback":{"category":"preposition","kind":"grammar","source":"rules",)"
    R"("original":"interested on","replacement":"interested in","message":"Use in.","outcome":"accepted",)"
    R"("before":"I am ","after":" music."}})";

// With nothing stored, preview and session still succeed with empty lists, and next_due is null.
// The answers show the order of the checks: both fields have to be present before the exercise id
// is looked up.
TEST(PracticeCommands, AnEmptyDatabase) {
    TempDir dir;
    EngineProcess engine(on_file(dir.file("q.sqlite")));
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"practice_preview"})"),
              json::parse(R"({"id":1,"ok":true,"mix":{"minutes":1,"next_due":null,"reason":"","skills":[],"total":0}})"));
    // A limit of 0 and a numeric skill are both accepted, unlike the string limit in request 6,
    // which fails while the request is read.
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"practice_session","limit":0,"skill":7})"),
              json::parse(R"({"due":0,"exercises":[],"id":2,"ok":true})"));
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"practice_answer","answer":"in"})"),
              json::parse(R"({"error":"missing exercise_id or answer","id":3,"ok":false})"));
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"practice_answer","exercise_id":"x1"})"),
              json::parse(R"({"error":"missing exercise_id or answer","id":4,"ok":false})"));
    EXPECT_EQ(engine.request(answer_line(5, "x1", "in")),
              json::parse(R"({"error":"unknown or already answered exercise","id":5,"ok":false})"));
    // The failed request still gets its own id back, not 0. rfind with position 0 is a prefix
    // test, so wording that follows the type error may change freely.
    json bad = engine.request(R"({"id":6,"cmd":"practice_session","limit":"3"})");
    EXPECT_EQ(bad["id"], 6);
    EXPECT_EQ(bad["error"].get<std::string>().rfind("bad request: limit: invalid type: string \"3\"", 0), 0u) << bad;
}

// Holds one preposition item with one example sentence from the learner. The seed is written by
// the engine itself, so the tests run on the schema and values the product creates.
class SeededItem : public ::testing::Test {
protected:
    // Runs before each test in a fresh folder. The engine is stopped and its exit code checked
    // before the file is read or copied, so no process is still writing to the seed. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        EngineProcess engine(on_file(seed));
        engine.expect_ready();
        ASSERT_EQ(engine.request(kFeedback)["ok"], true);
        engine.close_input();
        ASSERT_EQ(engine.wait_exit(), 0);
        RawDb raw(seed);
        // Sessions that expect the source "own" depend on this row; without it they would fail
        // later and less clearly.
        ASSERT_EQ(raw.integer("SELECT COUNT(*) FROM examples WHERE source = 'own'"), 1);
    }
    // A copy of the seeded database with the item in the given box.
    std::string copy_at_box(int box) {
        const std::string path = dir.file("box" + std::to_string(box) + ".sqlite");
        {
            // The scope ends this connection to the seed before the copy is changed. VACUUM INTO
            // writes a complete new database and refuses a target that already has content, so a
            // test can ask for a given box once.
            RawDb raw(seed);
            raw.exec("VACUUM INTO '" + path + "'");
        }
        // There is no WHERE because the seed holds a single item. The temporary connection ends
        // with the statement, before an engine opens the copy.
        RawDb(path).exec("UPDATE items SET box = " + std::to_string(box));
        return path;
    }

    // Has to stay above seed: members are initialised in the order of declaration, and the seed
    // path is made from dir.
    TempDir dir;
    const std::string seed = dir.file("seed.sqlite");
};

TEST_F(SeededItem, AHighBoxAsksForTheWholeSentence) {
    const std::string db = copy_at_box(4);
    EngineProcess engine(on_file(db));
    engine.expect_ready();
    json session = engine.request(R"({"id":2,"cmd":"practice_session"})");
    ASSERT_EQ(session["exercises"].size(), 1u) << session;
    EXPECT_EQ(session["due"], 1);
    EXPECT_EQ(session["exercises"][0], json::parse(R"({"after":" music.","before":"I am ","category":"preposition",
        "explanation":"Use in.","id":"x1","options":[],"pattern":"preposition|interested on=>interested in",
        "seen":1,"source":"own","type":"fix","wrong":"interested on"})"));
    EXPECT_EQ(engine.request(answer_line(3, "x1", "I am interested in music")),
              json::parse(R"({"grade":{"correct":true,"expected":"I am interested in music.","explanation":"Use in.",
                              "note":""},"id":3,"ok":true})"));
    // A graded exercise is used up, so a repeated answer cannot add a second attempt or move the
    // box again.
    EXPECT_EQ(engine.request(answer_line(4, "x1", "I am interested in music"))["error"],
              "unknown or already answered exercise");
    // The attempt keeps the exercise type, the result as 1 and the answer as typed, without the
    // full stop. The correct answer moves the item up one box, from 4 to 5.
    RawDb raw(db);
    EXPECT_EQ(raw.text("SELECT exercise || ' ' || correct || ' ' || answer FROM attempts"), "fix 1 I am interested in music");
    EXPECT_EQ(raw.integer("SELECT box FROM items"), 5);
}

TEST_F(SeededItem, ALowBoxOffersChoices) {
    const std::string db = copy_at_box(0);
    EngineProcess engine(on_file(db));
    engine.expect_ready();
    json exercise = engine.request(R"({"id":2,"cmd":"practice_session"})")["exercises"][0];
    EXPECT_EQ(exercise["type"], "choose");
    // Compared as a set, so the test does not depend on the order in which the choices are
    // offered.
    const std::vector<std::string> options = exercise["options"];
    EXPECT_EQ(std::set<std::string>(options.begin(), options.end()),
              (std::set<std::string>{"interested in", "interested on"}));
    // The capital and the full stop do not count against the answer, while expected shows the
    // plain phrase.
    json grade = engine.request(answer_line(3, "x1", "Interested in."))["grade"];
    EXPECT_EQ(grade["correct"], true);
    EXPECT_EQ(grade["expected"], "interested in");
}

// Exercise numbers run on within a process, but a new session drops the exercises of the one
// before, answered or not. That is why x1 is unknown once x2 has been given out.
TEST_F(SeededItem, SessionsInARowReplaceTheirExercisesAndCountOn) {
    EngineProcess engine(on_file(copy_at_box(2)));
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"practice_session"})")["exercises"][0]["id"], "x1");
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"practice_preview"})")["mix"]["total"], 1);  // takes no number
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"practice_session","skill":"preposition"})")["exercises"][0]["id"], "x2");
    EXPECT_EQ(engine.request(answer_line(5, "x1", "interested in"))["error"], "unknown or already answered exercise");
    // No item has this skill, so the list is empty, yet due stays 1: it counts items outside the
    // filter too. Even an empty session replaces the earlier one, which makes x2 unknown below.
    EXPECT_EQ(engine.request(R"({"id":6,"cmd":"practice_session","skill":"clarity"})"),
              json::parse(R"({"due":1,"exercises":[],"id":6,"ok":true})"));
    EXPECT_EQ(engine.request(answer_line(7, "x2", "interested in"))["error"], "unknown or already answered exercise");
}

// An exercise may be used up only once its attempt is stored. Otherwise a busy database would cost
// the learner the answer.
TEST_F(SeededItem, AnAttemptTheStoreCannotRecordCanBeAnsweredAgain) {
    const std::string db = copy_at_box(2);
    EngineProcess engine(on_file(db));
    engine.expect_ready();
    ASSERT_EQ(engine.request(R"({"id":2,"cmd":"practice_session"})")["exercises"][0]["type"], "fill");
    {
        // BEGIN IMMEDIATE takes the write lock without changing data, so the engine can read but
        // cannot record. The lock is given back before the second try.
        RawDb writer(db);
        writer.exec("BEGIN IMMEDIATE");  // held past the store's 3 s wait
        EXPECT_EQ(engine.request(answer_line(3, "x1", "interested in")),
                  json::parse(R"({"error":"database is locked","id":3,"ok":false})"));
        writer.exec("ROLLBACK");
    }
    // The same id is accepted again, and the single row counted below shows that the failed try
    // left nothing behind.
    EXPECT_EQ(engine.request(answer_line(4, "x1", "interested in"))["grade"]["correct"], true);
    RawDb raw(db);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM attempts"), 1);
}

// The example is judged anew for each session, so adding or removing a word shows in the next one.
// While the example is left out, the item is still practised, from its phrase alone.
TEST_F(SeededItem, ExamplesWithAMistakeAreLeftOutUntilThePersonalDictionaryHasTheWord) {
    const std::string db = copy_at_box(2);
    // The text keeps its trailing space because the sentence is formed by joining before, phrase
    // and after.
    RawDb(db).exec("UPDATE examples SET before = 'As a zorblatist I am '");
    EngineProcess engine(on_file(db));
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"practice_session"})")["exercises"][0]["source"], "phrase");
    ASSERT_EQ(engine.request(R"({"id":3,"cmd":"add_word","word":"zorblatist"})")["ok"], true);
    json exercise = engine.request(R"({"id":4,"cmd":"practice_session"})")["exercises"][0];
    EXPECT_EQ(exercise["source"], "own");
    EXPECT_EQ(exercise["before"], "As a zorblatist I am ");
    ASSERT_EQ(engine.request(R"({"id":5,"cmd":"remove_word","word":"zorblatist"})")["removed"], true);
    EXPECT_EQ(engine.request(R"({"id":6,"cmd":"practice_session"})")["exercises"][0]["source"], "phrase");
}

// A level is given, yet with the model file absent the session is still served from the stored
// item. The error output is read after the exit, when it is complete.
TEST_F(SeededItem, AModelThatIsNotThereQueuesNothing) {
    EngineProcess engine(on_file(copy_at_box(2), {"--model", "/no/such.gguf"}));
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"practice_session","level":"B1"})")["exercises"].size(), 1u);
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
    EXPECT_EQ(engine.error_output().find("practice sentences"), std::string::npos) << engine.error_output();
}

TEST(PracticeCommands, AVocabularySession) {
    TempDir dir;
    EngineProcess engine(on_file(dir.file("q.sqlite")));
    engine.expect_ready();
    // Reports 20 uses of "very" in 1000 words, enough for one vocabulary item to show up in the
    // preview.
    ASSERT_EQ(engine.request(R"({"id":1,"cmd":"vocab_count","words":1000,"counts":{"very":20}})")["ok"], true);
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"practice_preview"})")["mix"]["skills"],
              json::parse(R"([{"count":1,"skill":"vocab"}])"));
    json exercise = engine.request(R"({"id":3,"cmd":"practice_session","skill":"vocab"})")["exercises"][0];
    EXPECT_EQ(exercise["pattern"], "vocab|very");
    EXPECT_EQ(exercise["type"], "choose");
    EXPECT_EQ(exercise["source"], "builtin");
    ASSERT_GE(exercise["options"].size(), 2u);
    // The test does not assume which option is right. It answers with the first and checks that
    // correct is true exactly when that option equals expected.
    const std::string first = exercise["options"][0];
    json grade = engine.request(answer_line(4, "x1", first))["grade"];
    EXPECT_EQ(grade["correct"], grade["expected"] == first) << grade;
    EXPECT_EQ(grade["explanation"], "“Very” adds little. One precise word is stronger: “very tired” is “exhausted”.");
}

TEST(PracticeCommands, ASplitExerciseOfTheLearnersLongSentences) {
    TempDir dir;
    EngineProcess engine(on_file(dir.file("q.sqlite")));
    engine.expect_ready();
    const std::string sentence =
        "We finished the first part of the project on Monday, and we started the second part because the whole team "
        "and two new people were ready.";
    // A long-sentence item is practised from its third sighting.
    for (int id = 1; id <= 3; ++id) {
        // Each pass sends the same sentence under a new request id, and each has to be recorded
        // for the count to reach three.
        const json report{{"id", id}, {"cmd", "clarity_long"}, {"save", true}, {"sentences", json::array({sentence})}};
        ASSERT_EQ(engine.request(report.dump())["recorded"], 1);
    }
    json exercise = engine.request(R"({"id":4,"cmd":"practice_session"})")["exercises"][0];
    EXPECT_EQ(exercise["type"], "split");
    EXPECT_EQ(exercise["wrong"], sentence);
    EXPECT_EQ(exercise["words"].size(), 26u);
    // Words are numbered from 0, so "Monday," is 9 and this "and" is 10. The number is needed,
    // since the sentence has another "and" at 20.
    EXPECT_EQ(exercise["words"][10], "and");
    // "+10" splits at word 10 and drops it: the comma after "Monday" becomes a full stop and "we"
    // gets a capital.
    EXPECT_EQ(engine.request(answer_line(5, "x1", "+10"))["grade"],
              json::parse(R"({"correct":true,"expected":"We finished the first part of the project on Monday. We started the second part because the whole team and two new people were ready.","explanation":"One idea per sentence is easier to read.","note":""})"));
}

}  // namespace
}  // namespace quillmore_engine::testing
