// The weak-word and long-sentence commands through the binary, with the profile's clarity block,
// on database files: what is stored, what is answered, and a database of an earlier engine.
#include "engine_process.h"

#include "../test_support.h"

#include <gtest/gtest.h>

#include <chrono>

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

// The tests drive the engine binary through EngineProcess: they wait until it is ready, send one
// JSON request at a time and compare whole replies or chosen fields. Where storage matters, a
// RawDb on the same file reads the tables directly. Requests of a counting test build on each
// other, so their order is part of the expectation, while no database file is shared between
// tests. A TempDir is declared before the engine that uses it, so the engine is destroyed first
// and the directory after it. The clock helper gives Unix seconds, from which the expected day
// number and a past timestamp are worked out.
std::int64_t unix_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// SQLite lists its tables in sqlite_master and keeps their names unique, so the count is 1 when
// the table exists and 0 when it does not.
bool has_table(RawDb& raw, const std::string& name) {
    return raw.integer("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '" + name + "'") == 1;
}

// 35 words with a seam at ", and", so it is long and can become a split exercise.
const std::string kLong =
    "We moved the whole team to the new office in the spring, and everyone had to pack their desks, label every box "
    "and find a place for the old printers before the two movers came.";

TEST(VocabCommands, ScanCountsWithoutStoring) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    {
        EngineProcess engine(on_file(db));
        engine.expect_ready();
        // Counting folds case, so "Very" and "very" add up to 2.
        EXPECT_EQ(engine.request(R"({"id":1,"cmd":"vocab_scan","text":"Very very good stuff."})"),
                  json::parse(R"({"counts":{"good":1,"stuff":1,"very":2},"id":1,"long":[],"ok":true,"words":4})"));
        // The flag is the string "true", not the boolean, and is not taken as final. The first
        // copy of the sentence ends in a full stop and is reported; the second, after "Then we",
        // has lost its full stop and is left out as unfinished.
        json scanned = engine.request(R"({"id":2,"cmd":"vocab_scan","final":"true","text":"Fine. )" + kLong +
                                      R"( Then we )" + kLong.substr(0, kLong.size() - 1) + R"("})");
        EXPECT_EQ(scanned["long"], json::array({kLong}));
        EXPECT_EQ(scanned["counts"], json::object());
        // With a real boolean the unfinished tail counts as a sentence, so its 37 words are
        // reported without a full stop.
        json final_scan = engine.request(R"({"id":3,"cmd":"vocab_scan","final":true,"text":"Fine. Then we )" +
                                         kLong.substr(0, kLong.size() - 1) + R"("})");
        EXPECT_EQ(final_scan["long"], json::array({"Then we " + kLong.substr(0, kLong.size() - 1)}));
        // A missing text is scanned like an empty one and gives zeros, not an error.
        EXPECT_EQ(engine.request(R"({"id":4,"cmd":"vocab_scan"})"),
                  json::parse(R"({"counts":{},"id":4,"long":[],"ok":true,"words":0})"));
    }
    // The engine was destroyed at the end of the block above, so the tables are read after its run
    // is over.
    RawDb raw(db);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM vocab_counts"), 0);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM vocab_words"), 0);
}

TEST(VocabCommands, CountIsClampedAndBecomesAPractisedGroup) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    EngineProcess engine(on_file(db));
    engine.expect_ready();
    // Five counts go in and one survives. 5000 for "very" is cut to 2000 and 99999 words to
    // 20,000; "umm", the negative number, the fraction and the string are left out without failing
    // the request.
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"vocab_count","words":99999,)"
                             R"("counts":{"very":5000,"umm":3,"get":-2,"just":1.5,"thing":"4"}})"),
              (json{{"id", 1}, {"ok", true}}));
    {
        RawDb raw(db);
        // Rows are keyed by whole days since 1970 in UTC. The integer division drops the time of
        // day: second 86,399 is still day 0 and second 86,400 is day 1.
        const std::int64_t today = unix_now() / 86'400;
        EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM vocab_counts"), 1);
        EXPECT_EQ(raw.integer("SELECT count FROM vocab_counts WHERE word_group = 'very' AND day = " +
                              std::to_string(today)),
                  2000);
        EXPECT_EQ(raw.integer("SELECT words FROM vocab_words WHERE day = " + std::to_string(today)), 20'000);
    }
    json profile = engine.request(R"({"id":2,"cmd":"vocab_profile"})");
    ASSERT_EQ(profile["ok"], true) << profile;
    const json& vocab = profile["vocab"];
    EXPECT_EQ(vocab["words"], 20'000);
    // Nothing was counted in the earlier period, and the trend below is then "steady".
    EXPECT_EQ(vocab["prev_words"], 0);
    EXPECT_EQ(vocab["min_words"], 200);
    ASSERT_EQ(vocab["groups"].size(), 1u);
    const json& very = vocab["groups"][0];
    EXPECT_EQ(very["group"], "very");
    EXPECT_EQ(very["count"], 2000);
    // The rate is per 1000 words: 2000 of 20,000 gives 100.0.
    EXPECT_EQ(very["rate"], 100.0);
    EXPECT_EQ(very["ratio"], 100.0);
    EXPECT_EQ(very["overused"], true);
    EXPECT_EQ(very["trend"], "steady");
    EXPECT_EQ(very["practicing"], true);  // the first vocab_count of a run syncs the items

    // Mistyped counts and words store nothing and still succeed.
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"vocab_count","counts":[1,2],"words":"12"})"),
              (json{{"id", 3}, {"ok", true}}));
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"vocab_profile"})")["vocab"]["words"], 20'000);
}

TEST(VocabCommands, GroupsAreListedFromTwoHundredWords) {
    TempDir dir;
    EngineProcess engine(on_file(dir.file("q.sqlite")));
    engine.expect_ready();
    // 199 words is one short of the minimum, so the profile gives the total but no groups,
    // although "very" was counted three times.
    ASSERT_EQ(engine.request(R"({"id":1,"cmd":"vocab_count","words":199,"counts":{"very":3}})")["ok"], true);
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"vocab_profile"})"),
              json::parse(R"({"id":2,"ok":true,"vocab":{"groups":[],"min_words":200,"prev_words":0,"words":199}})"));
    // Another 51 words without counts lift the total to 250, and the three earlier uses appear, so
    // they were stored all along. 3 / 250 * 1000 gives the rate of 12.0.
    ASSERT_EQ(engine.request(R"({"id":3,"cmd":"vocab_count","words":51})")["ok"], true);
    const json groups = engine.request(R"({"id":4,"cmd":"vocab_profile"})")["vocab"]["groups"];
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]["rate"], 12.0);
    EXPECT_EQ(groups[0]["ratio"], 12.0);
    // A listed group need not be overused: at 12 per 1000 it is neither flagged nor practised,
    // unlike the 100 per 1000 in the test above.
    EXPECT_EQ(groups[0]["overused"], false);
    EXPECT_EQ(groups[0]["trend"], "steady");
    EXPECT_EQ(groups[0]["practicing"], false);
}

TEST(VocabCommands, OtherNamesOfTheFamiliesAreUnknown) {
    EngineProcess engine(EngineOptions{{}, {{"QUILLMORE_MODEL", std::nullopt}}});
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"vocab_foo"})"),
              (json{{"error", "unknown cmd vocab_foo"}, {"id", 1}, {"ok", false}}));
    // Sharing a prefix with a real command is not enough to reach its handler, even with a
    // well-formed list of sentences.
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"clarity_foo","sentences":["x"]})"),
              (json{{"error", "unknown cmd clarity_foo"}, {"id", 2}, {"ok", false}}));
}

TEST(ClarityCommands, LongSentencesAreRecordedAndProfiled) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    EngineProcess engine(on_file(db));
    engine.expect_ready();
    // Only the first entry is recorded: the second is too short, and the number is skipped without
    // failing the request.
    const json sentences = json::array({kLong, "Short and sweet.", 7});
    const json saved = json{{"id", 1}, {"cmd", "clarity_long"}, {"app", "org.example.Mail"}, {"save", true},
                            {"sentences", sentences}};
    EXPECT_EQ(engine.request(saved.dump()), (json{{"id", 1}, {"ok", true}, {"recorded", 1}}));
    // The same long sentence sent twice counts twice, and the string "true" does not switch saving
    // on.
    const std::string other = "Then " + kLong;
    const json unsaved = json{{"id", 2}, {"cmd", "clarity_long"}, {"save", "true"}, {"sentences", json::array({other, other})}};
    EXPECT_EQ(engine.request(unsaved.dump()), (json{{"id", 2}, {"ok", true}, {"recorded", 2}}));
    {
        RawDb raw(db);
        // 1 + 2 sentences give three observed events on one split item, saved or not. The single
        // example comes from the first request, the only one whose save is a boolean.
        EXPECT_EQ(raw.integer("SELECT wild_count FROM items WHERE pattern = 'long_sentence|split'"), 3);
        EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM events WHERE outcome = 'observed'"), 3);
        EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM examples"), 1);
        EXPECT_EQ(raw.text("SELECT wrong FROM examples"), kLong);
        EXPECT_EQ(raw.text("SELECT app FROM events ORDER BY id LIMIT 1"), "org.example.Mail");
    }
    const json profile = engine.request(R"({"id":3,"cmd":"profile"})");
    ASSERT_EQ(profile["ok"], true) << profile;
    // All three sentences are recent and none are earlier, which makes the trend "worse".
    // clarity_long adds no words to the total, so there is nothing to divide by and per_1k is
    // null, not 0; the accuracy is null in the same way without attempts.
    EXPECT_EQ(profile["profile"]["clarity"], json::parse(R"({
        "recent": 3, "previous": 0, "words": 0, "per_1k": null, "trend": "worse",
        "types": [{"category": "long_sentence", "count": 3}],
        "tip": "One idea per sentence. Split long sentences at “, and” or “, but”.",
        "practice_attempts": 0, "practice_accuracy": null})"));
    EXPECT_EQ(profile["profile"]["focus"], json::parse(R"([{"category":"clarity","recent":3,"trend":"worse"}])"));
    // Observed long sentences show up under clarity and focus but open no entry in the general
    // category list.
    EXPECT_EQ(profile["profile"]["categories"], json::array());
}

TEST(ClarityCommands, ADatabaseOfAnEarlierEngineKeepsItsRowsAndCountsAtOnce) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    {
        // A first run creates the file with its tables, and the block ends that run before the
        // file is altered.
        EngineProcess engine(on_file(db));
        engine.expect_ready();
    }
    // One day back still falls in the recent period of the profile.
    const std::int64_t yesterday = unix_now() - 86'400;
    {
        // As an engine of schema version 2 left it: no vocabulary or lesson tables yet.
        RawDb raw(db);
        raw.exec("DROP TABLE vocab_counts; DROP TABLE vocab_words; DROP TABLE lessons; PRAGMA user_version = 2");
        raw.exec("INSERT INTO events (ts, app, kind, category, source, original, replacement, outcome) VALUES (" +
                 std::to_string(yesterday) + ", 'a', 'style', 'connector', 'llm', 'and', 'but', 'accepted'), (" +
                 std::to_string(yesterday) + ", 'a', 'grammar', 'article', 'rules', 'a', 'an', 'accepted')");
        raw.exec("INSERT INTO items (pattern, category, kind, original, replacement, first_seen, last_seen) VALUES "
                 "('article|a=>an', 'article', 'grammar', 'a', 'an', 1, 1)");
        raw.exec("INSERT INTO user_words (word) VALUES ('quillmore')");
    }
    EngineProcess engine(on_file(db));
    engine.expect_ready();
    const json profile = engine.request(R"({"id":1,"cmd":"profile"})");
    ASSERT_EQ(profile["ok"], true) << profile;
    // Of the two old rows only the connector one counts towards clarity, while the category list
    // below still has two entries.
    EXPECT_EQ(profile["profile"]["clarity"]["recent"], 1);
    EXPECT_EQ(profile["profile"]["clarity"]["types"], json::parse(R"([{"category":"connector","count":1}])"));
    EXPECT_EQ(profile["profile"]["categories"].size(), 2u);
    // 300 words is past the minimum of 200, so this one request is enough for the group to be
    // listed, which needs the dropped tables to be back.
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"vocab_count","words":300,"counts":{"just":3}})"),
              (json{{"id", 2}, {"ok", true}}));
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"vocab_profile"})")["vocab"]["groups"][0]["group"], "just");
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"list_words"})")["words"], json::array({"quillmore"}));
    RawDb raw(db);
    // The old rows are as they were inserted, and counting "just" has added no item.
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM events"), 2);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM items"), 1);
    EXPECT_TRUE(has_table(raw, "vocab_words"));
}

}  // namespace
}  // namespace quillmore_engine::testing
