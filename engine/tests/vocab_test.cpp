// Weak-word counting, the per-day tables and their windows, the profile summary and the
// vocabulary practice items, exercises and grades.
#include "learning/vocab.h"

#include "learning/random.h"
#include "store/sqlite.h"
#include "store/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quillmore_engine::vocab {
namespace {

using nlohmann::json;

constexpr std::int64_t kDay = 86'400;
constexpr std::int64_t kToday = 20'000;
// One hour into day 20,000, in seconds: 20,000 × 86,400 + 3,600 = 1,728,003,600. The hour keeps
// the time off the day boundary, so code that turns it into a day has to round down.
constexpr std::int64_t kNow = kToday * kDay + 3'600;

TEST(VocabCount, CountsGroupsByTheirFormsAndNeighbours) {
    struct Case {
        const char* text;
        Counts counts;
        std::uint64_t words;
    };
    // A phrase counts once as a group but with all its words in the total: "in order to" adds 1 to
    // its group and 3 to the 9 words. Different forms share a group, so "a lot" and "lots" make 2.
    // Some neighbours cancel a match, as in "Good morning", "What kind of" and "Nice to meet". A
    // bare number is no word, but "3rd" is one.
    const Case cases[] = {
        {"Good morning, team.", {}, 3},
        {"Good. Morning.", {{"good", 1}}, 2},  // the full stop breaks the adjacency
        {"What kind of tool is this?", {}, 6},
        {"It's kind of slow", {{"kind_of", 1}}, 4},
        {"kinda", {{"kind_of", 1}}, 1},
        {"a sort of plan", {}, 4},
        {"Nice to meet you", {}, 4},
        {"a nice topic", {{"nice", 1}}, 3},
        {"I think so", {{"i_think", 1}}, 3},
        {"I, think", {}, 2},
        {"I'm thinking", {}, 2},
        {"We got a lot of lots", {{"a_lot", 2}, {"get", 1}}, 6},
        {"good-looking", {}, 1},
        {"VERY Very very", {{"very", 3}}, 3},
        {"2024 was good", {{"good", 1}}, 2},
        {"the 3rd thing", {{"thing", 1}}, 3},
        {"", {}, 0},
        {"Very very good stuff.", {{"good", 1}, {"stuff", 1}, {"very", 2}}, 4},
        {"We restarted it in order to clear the cache", {{"in_order_to", 1}}, 9},
    };
    for (const Case& c : cases) {
        Counted counted = count(c.text);
        EXPECT_EQ(counted.counts, c.counts) << c.text;
        EXPECT_EQ(counted.words, c.words) << c.text;
    }
}

TEST(VocabTokenize, LowersCutsContractionsAndTracksAdjacency) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, bool>> tokens;
    };
    // The flag says whether only white space separates a token from the one before it, so the
    // first token has it false. Phrases depend on it: a stray hyphen or a closing quote breaks the
    // link, while a no-break space keeps it. Endings such as 's and 're are cut, but "don't" stays
    // whole.
    const Case cases[] = {
        {"It\u2019s it's", {{"it", false}, {"it", true}}},
        {"don't we're Team's", {{"don't", false}, {"we", true}, {"team", true}}},
        {"very- good", {{"very", false}, {"good", false}}},
        {"good-looking day", {{"good-looking", false}, {"day", true}}},
        {"\u00C9T\u00C9 \u00A0 ok", {{"\u00E9t\u00E9", false}, {"ok", true}}},
        {"'quoted' word", {{"quoted", false}, {"word", false}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, bool>> got;
        for (const Token& t : tokenize(c.text)) got.emplace_back(t.text, t.joined);
        EXPECT_EQ(got, c.tokens) << c.text;
    }
}

// googletest builds a new fixture for each test, so every test starts with its own in-memory store
// and no rows from another.
class VocabTables : public ::testing::Test {
protected:
    store::Store store = store::Store::in_memory();
    // Borrowed from store, which therefore has to be declared first: members are initialized in
    // that order.
    sqlite3* db = store.connection();

    std::int64_t integer(const std::string& sql) { return store::query_integer(db, sql).value(); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // after the failure is recorded.
    void exec(const std::string& sql) { ASSERT_TRUE(store::exec(db, sql.c_str()).ok()) << sql; }
};

TEST_F(VocabTables, AddCountsSumsKnownGroupsPerDay) {
    // Only "a_lot" leaves a row: "umm" is not a known group, and counts of zero or less are
    // skipped. The second call adds to the same day's row, 2 + 5 = 7.
    ASSERT_TRUE(add_counts(db, kToday, {{"a_lot", 2}, {"umm", 3}, {"very", 0}, {"get", -1}}, 0).ok());
    ASSERT_TRUE(add_counts(db, kToday, {{"a_lot", 5}}, 120).ok());
    EXPECT_EQ(integer("SELECT COUNT(*) FROM vocab_counts"), 1);
    EXPECT_EQ(integer("SELECT count FROM vocab_counts WHERE day = 20000 AND word_group = 'a_lot'"), 7);
    EXPECT_EQ(integer("SELECT COUNT(*) FROM vocab_words"), 1);  // words 0 writes no row
    EXPECT_EQ(integer("SELECT words FROM vocab_words WHERE day = 20000"), 120);
}

// The limits of one vocab_count, as docs/protocol.md gives them: taken to the limit, never refused.
TEST_F(VocabTables, ACountBeyondItsLimitIsTakenAtTheLimit) {
    std::int64_t last_sync = kNow;
    // The request goes through its JSON text and decode_request, so the numbers arrive typed as
    // they would from a real message.
    const auto send = [&](json keys) {
        keys["id"] = 1;
        keys["cmd"] = "vocab_count";
        return handle(db, *protocol::decode_request(keys.dump()), kNow, last_sync);
    };
    // Two rows come out of six counts. "very" is cut from 5,000 to 2,000 and "get" sits exactly on
    // the limit; the negative count, the unknown group, the string and the fraction are skipped
    // without failing the request. The words are cut from 99,999 to 20,000.
    EXPECT_EQ(send({{"words", 99'999}, {"counts", {{"very", 5'000}, {"good", -3}, {"nope", 4}, {"thing", "7"},
                                                    {"stuff", 2.5}, {"get", 2'000}}}}),
              (json{{"id", 1}, {"ok", true}}));
    EXPECT_EQ(integer("SELECT count FROM vocab_counts WHERE word_group = 'very'"), 2'000);
    EXPECT_EQ(integer("SELECT count FROM vocab_counts WHERE word_group = 'get'"), 2'000);
    EXPECT_EQ(integer("SELECT COUNT(*) FROM vocab_counts"), 2);
    EXPECT_EQ(integer("SELECT words FROM vocab_words"), 20'000);
    // Words that are negative or not an integer count as none, while the rest of the request still
    // applies. 1e9 is a floating-point value in JSON, so it is ignored and not cut to the limit.
    // Three requests add one "very" each, 2,000 + 3 = 2,003.
    for (const json& words : {json(-5), json("300"), json(1e9)}) {
        EXPECT_EQ(send({{"words", words}, {"counts", {{"very", 1}}}}), (json{{"id", 1}, {"ok", true}})) << words;
    }
    EXPECT_EQ(integer("SELECT words FROM vocab_words"), 20'000);
    EXPECT_EQ(integer("SELECT count FROM vocab_counts WHERE word_group = 'very'"), 2'003);
}

TEST_F(VocabTables, AFailingStatementLeavesNoneOfTheCall) {
    // The trigger below needs vocab_words to exist, and even a call with nothing to count creates
    // the tables.
    ASSERT_TRUE(add_counts(db, kToday, {}, 0).ok());  // creates the tables
    // Makes only the insert into vocab_words fail. RAISE(ABORT) undoes just the statement that hit
    // it, so a row already written to vocab_counts would stay unless add_counts undid it as well.
    exec("CREATE TRIGGER full BEFORE INSERT ON vocab_words BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Status s = add_counts(db, kToday, {{"very", 4}}, 300);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "disk full");
    EXPECT_EQ(integer("SELECT COUNT(*) FROM vocab_counts"), 0);
}

TEST_F(VocabTables, WindowsAreTheFourteenDaysEndingTodayAndTheFourteenBefore) {
    // Each entry is days ago and words. The powers of ten make a sum show which days went into it:
    // 1 + 10 = 11 for days 0 to 13, 100 + 1,000 = 1,100 for days 14 to 27, and 28 days ago falls
    // outside both windows.
    const std::pair<std::int64_t, std::int64_t> days[] = {
        {0, 1}, {13, 10}, {14, 100}, {27, 1'000}, {28, 10'000},
    };
    for (auto [ago, words] : days) ASSERT_TRUE(add_counts(db, kToday - ago, {{"very", words}}, words).ok());
    auto both = windows(db, kNow).value();
    EXPECT_EQ(both.current.words, 11);
    EXPECT_EQ(both.current.counts, (Counts{{"very", 11}}));
    EXPECT_EQ(both.previous.words, 1'100);
    EXPECT_EQ(both.previous.counts, (Counts{{"very", 1'100}}));
    // The shorter query has to agree with the word totals of the full windows.
    EXPECT_EQ(words_windows(db, kNow).value(), (std::pair<std::int64_t, std::int64_t>{11, 1'100}));
}

TEST(VocabTrend, ComparesRatesOnlyWithEnoughUses) {
    struct Case {
        std::int64_t c;
        std::uint64_t w;
        std::int64_t p;
        std::uint64_t pw;
        const char* trend;
    };
    // The fields are uses and words now, then uses and words before. Against 10 uses per thousand,
    // 7 is improving and 13 is worse, while 12 is still steady. Four uses in all are enough even
    // when they all fall in one window.
    const Case cases[] = {
        {7, 1000, 10, 1000, "improving"},
        {13, 1000, 10, 1000, "worse"},
        {12, 1000, 10, 1000, "steady"},
        {2, 1000, 1, 1000, "steady"},  // fewer than 4 uses in all
        {4, 1000, 0, 1000, "worse"},
        {0, 1000, 4, 1000, "improving"},
        {0, 0, 4, 0, "steady"},  // a 0/0 rate compares as neither
        {4, 0, 0, 0, "steady"},
    };
    for (const Case& c : cases) EXPECT_STREQ(rate_trend(c.c, c.w, c.p, c.pw), c.trend) << c.c << " vs " << c.p;
}

TEST(VocabSummarize, ListsGroupsAboveTheirBaseline) {
    // One word short of the 200 that a window needs, so even 30 uses list nothing.
    EXPECT_EQ(summarize({{"very", 30}}, 199, {}, 0), json::array());

    // The rate is per thousand words: 3 of 250 gives 12.0, and 1 of 150 gives 6.67. Divided by the
    // baseline of 1.0, the ratio is 12.0, yet three uses are too few to be called overused. The
    // trend reads steady although the rate rose; the earlier window holds only 150 words.
    json three_very = summarize({{"very", 3}}, 250, {{"very", 1}}, 150);
    ASSERT_EQ(three_very.size(), 1u);
    EXPECT_EQ(three_very[0], json::parse(R"({
        "group": "very", "label": "very", "count": 3, "rate": 12.0, "baseline": 1.0, "ratio": 12.0,
        "prev_count": 1, "prev_rate": 6.67, "trend": "steady", "overused": false,
        "swaps": ["very good → excellent, great", "very big → huge, enormous", "very tired → exhausted",
                  "very important → essential, crucial"],
        "note": "“Very” adds little. One precise word is stronger: “very tired” is “exhausted”."})"));

    struct Case {
        std::int64_t get;
        double ratio;
        bool overused;
    };
    // The baseline of "get" is 2 per thousand, so 6 uses give a ratio of 3.0 and 5 give 2.5; only
    // the first counts as overused. With no earlier words the previous rate is reported as 0.0,
    // not as a division by zero.
    for (Case c : {Case{6, 3.0, true}, Case{5, 2.5, false}}) {
        json listed = summarize({{"get", c.get}}, 1000, {}, 0);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0]["ratio"], c.ratio);
        EXPECT_EQ(listed[0]["overused"], c.overused) << c.get;
        EXPECT_EQ(listed[0]["prev_rate"], 0.0);
    }
    // Under three uses, or under the baseline rate, a group is not listed.
    EXPECT_EQ(summarize({{"very", 2}, {"get", 3}}, 10'000, {}, 0), json::array());

    json improving = summarize({{"very", 7}}, 1000, {{"very", 10}}, 1000);
    EXPECT_EQ(improving[0]["trend"], "improving");
}

TEST(VocabSummarize, KeepsTheFiveHighestRatiosInTableOrderOnTies) {
    // Ratios: stuff 16, obviously 16, very 10, really 10, big 7.5, get 5, just 5.
    const Counts counts{{"stuff", 4}, {"obviously", 4}, {"very", 10}, {"really", 6},
                        {"get", 10},  {"just", 6},      {"big", 3}};
    // "get" and "just" are above their baselines too and are missing only because the list stops
    // at five. "stuff" and "obviously" tie at 16, as do "very" and "really" at 10, so their order
    // comes from the table.
    std::vector<std::string> groups;
    for (const json& g : summarize(counts, 1000, {}, 0)) groups.push_back(g["group"]);
    EXPECT_EQ(groups, (std::vector<std::string>{"stuff", "obviously", "very", "really", "big"}));
}

class VocabItems : public VocabTables {
protected:
    // Writes everything on kToday, which puts it in the current window of a sync or profile taken
    // at kNow.
    void write_counts(const std::vector<std::pair<std::string, std::int64_t>>& counts, std::int64_t words) {
        ASSERT_TRUE(add_counts(db, kToday, counts, words).ok());
    }
};

TEST_F(VocabItems, SyncWritesTheThreeMostOverusedGroupsInScoreOrder) {
    // "get" is overused as well, with 6 uses and a ratio of 3, and is left out only because a sync
    // takes three groups at most.
    write_counts({{"very", 25}, {"just", 30}, {"get", 6}, {"stuff", 5}, {"thing", 40}}, 1000);
    // thing 50, very 25, just 25 (table order after very), get 3; stuff has fewer than 6 uses.
    EXPECT_EQ(sync_items(db, kNow).value(), 3u);
    // Read back by rowid, the rows show the order in which they were inserted, which is the score
    // order.
    json rows = json::array();
    Status walked = store::for_each_row(
        store::Statement::prepare(db, "SELECT pattern, category, kind, original, wild_count, due FROM items ORDER BY rowid"),
        [&](store::Statement& row) {
            rows.push_back({row.text(0).value(), row.text(1).value(), row.text(2).value(), row.text(3).value(),
                            row.integer(4).value(), row.integer(5).value()});
        });
    ASSERT_TRUE(walked.ok());
    // The due time equals kNow, so a new item can be practised at once. The raw string needs its
    // own delimiter because "thing(s)" contains the two characters that would end a plain one.
    EXPECT_EQ(rows, json::parse(R"js([["vocab|thing", "vocab", "style", "thing(s)", 1, 1728003600],
                                    ["vocab|very", "vocab", "style", "very", 1, 1728003600],
                                    ["vocab|just", "vocab", "style", "just", 1, 1728003600]])js"));
    EXPECT_EQ(store::query_integer(db, "SELECT COUNT(*) FROM items WHERE replacement = 'the main thing → the main "
                                       "issue; things to finish → tasks; the best thing → the best part'")
                  .value(),
              1);
}

TEST_F(VocabItems, ALaterSyncOnlyMovesTheLastSighting) {
    write_counts({{"very", 25}}, 1000);
    ASSERT_EQ(sync_items(db, kNow).value(), 1u);
    // Gives the practice columns values that a sync would not write by itself. The check below
    // packs them into one number, 3 × 1,000 + 5 × 100 + 4 × 10 + 1 = 3,541, so a change to any of
    // them shows. A retired item still counts in the sync's result.
    exec("UPDATE items SET box = 3, due = 5, practiced = 4, retired = 1");
    ASSERT_EQ(sync_items(db, kNow + 100).value(), 1u);
    EXPECT_EQ(integer("SELECT last_seen FROM items"), kNow + 100);
    EXPECT_EQ(integer("SELECT first_seen FROM items"), kNow);
    EXPECT_EQ(integer("SELECT box * 1000 + due * 100 + practiced * 10 + retired FROM items"), 3'541);
    // Not overused any more: the item stays.
    EXPECT_EQ(sync_items(db, kNow + 30 * kDay).value(), 0u);
    EXPECT_EQ(integer("SELECT COUNT(*) FROM items"), 1);
}

TEST_F(VocabItems, ProfileMarksGroupsThatArePractised) {
    // With only 4 uses "just" is above its baseline but not overused, so it is listed in the
    // profile without getting an item.
    write_counts({{"very", 25}, {"just", 4}}, 1000);
    ASSERT_TRUE(sync_items(db, kNow).ok());
    json p = profile(db, kNow).value();
    EXPECT_EQ(p["words"], 1000);
    EXPECT_EQ(p["prev_words"], 0);
    EXPECT_EQ(p["min_words"], 200);
    ASSERT_EQ(p["groups"].size(), 2u);
    EXPECT_EQ(p["groups"][0]["group"], "very");
    EXPECT_EQ(p["groups"][0]["practicing"], true);
    EXPECT_EQ(p["groups"][1]["group"], "just");
    EXPECT_EQ(p["groups"][1]["practicing"], false);
    // A retired item stays in the table but no longer marks its group as practised.
    exec("UPDATE items SET retired = 1");
    EXPECT_EQ(profile(db, kNow).value()["groups"][0]["practicing"], false);
}

// Makes an item like the ones a sync stores, seen 7 times. The key must name a known group, since
// the pointer that group returns is used without a check.
practice::Item vocab_item(const std::string& key, std::int64_t box, std::int64_t practiced = 0) {
    const Group* g = group(key);
    return practice::Item{"vocab|" + key, "vocab", std::string(g->label), "", std::string(g->note), 7, 0, box,
                          practiced};
}

// The calls name vocab::, as practice's functions of the same names are found through their
// practice::Item argument wherever practice's header is included.

// The practice count that makes build_exercise choose candidate `index` of n with this seed.
std::int64_t practiced_for(std::size_t index, std::size_t n, std::uint64_t seed) {
    // The choice is taken to be the first number drawn plus the practice count, modulo n; this
    // solves it for the count. With n = 3, a draw of 2 and index 0 it gives (0 + 3 - 2) % 3 = 1,
    // and 2 + 1 leads back to 0. Adding n first keeps the unsigned subtraction from wrapping.
    learning::Xorshift64 random(seed);
    const std::uint64_t drawn = random.next() % n;
    return static_cast<std::int64_t>((index + n - drawn) % n);
}

// A set, because the order of the options depends on the seed.
std::set<std::string> options_of(const practice::Exercise& e) { return {e.options.begin(), e.options.end()}; }

TEST(VocabExercise, ChooseOffersTheAnswerTheWeakPhraseAndBuiltInDistractors) {
    struct Case {
        const char* key;
        std::vector<practice::Example> stored;
        std::size_t index;  // among stored, then built-in examples
        std::set<std::string> options;
    };
    const practice::Example own{"Well, ", "I think", "I believe|In my view", " it works.", "own"};
    const Case cases[] = {
        {"a_lot", {}, 0, {"Many", "A lot of", "Significantly", "Much"}},
        {"honestly", {}, 1, {"truly", "honestly", "frankly"}},
        {"i_think", {own}, 0, {"I believe", "I think", "I suggest", "I suspect"}},
    };
    for (const Case& c : cases) {
        // Stored examples come before the built-in ones, so index 0 is the learner's own sentence
        // for "i_think" and a built-in one for "a_lot".
        const std::size_t n = c.stored.size() + group(c.key)->samples.size();
        const std::uint64_t seed = 99;
        auto e = vocab::build_exercise(vocab_item(c.key, 1, practiced_for(c.index, n, seed)), c.stored, 12, seed);
        ASSERT_TRUE(e) << c.key;
        EXPECT_EQ(e->type, "choose");
        EXPECT_EQ(options_of(*e), c.options) << c.key;
        // The set above would hide an option offered twice; comparing the sizes catches it.
        EXPECT_EQ(e->options.size(), c.options.size()) << c.key;
        EXPECT_EQ(e->id, "x12");
        EXPECT_EQ(e->category, "vocab");
        EXPECT_EQ(e->seen, 7);
        EXPECT_EQ(e->explanation, group(c.key)->note);
    }
}

TEST(VocabExercise, TypeFollowsTheBoxAndOneOptionIsRight) {
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        // The seed doubles as the practice count, so the loop varies both the example chosen and
        // the options drawn for it. Box 1 gives a choice.
        auto choose =
            vocab::build_exercise(vocab_item("very", 1, static_cast<std::int64_t>(seed)), {}, 1, seed).value();
        ASSERT_GE(choose.options.size(), 2u);
        ASSERT_LE(choose.options.size(), 4u);
        std::size_t right = 0;
        // Runs every option through the real grading, so a distractor that happens to be an
        // accepted answer would push the count above one.
        for (const std::string& option : choose.options) right += grade(choose, option).correct ? 1 : 0;
        EXPECT_EQ(right, 1u) << seed;
        EXPECT_TRUE(choose.words.empty());

        // From the same item, box 2 asks the learner to type the answer, so there are no options
        // to show.
        auto fill = vocab::build_exercise(vocab_item("very", 2, static_cast<std::int64_t>(seed)), {}, 1, seed).value();
        EXPECT_EQ(fill.type, "fill");
        EXPECT_TRUE(fill.options.empty());
    }
}

TEST(VocabExercise, SeedsZeroAndOneAgreeAndOnlyGroupsGiveExercises) {
    const practice::Item item = vocab_item("just", 1);
    // An xorshift generator never leaves a state of zero, so seed 0 has to be replaced by another;
    // this pins it to behaving like seed 1.
    auto zero = vocab::build_exercise(item, {}, 3, 0).value();
    auto one = vocab::build_exercise(item, {}, 3, 1).value();
    EXPECT_EQ(zero.options, one.options);
    EXPECT_EQ(zero.wrong, one.wrong);
    EXPECT_EQ(zero.answer, one.answer);

    practice::Item unknown = item;
    // Only the pattern is changed, and the label and note still belong to "just", so it is the
    // pattern that decides the group. Both an unknown key and another prefix give no exercise.
    unknown.pattern = "vocab|umm";
    EXPECT_FALSE(vocab::build_exercise(unknown, {}, 3, 5));
    unknown.pattern = "style|very=>";
    EXPECT_FALSE(vocab::build_exercise(unknown, {}, 3, 5));
}

TEST(VocabExercise, StoredExamplesWithoutAlternativesAreNeverChosen) {
    // The answer holds only a separator and spaces, which leaves no alternatives to accept.
    const std::vector<practice::Example> stored = {{"It was ", "very good", " | ", ".", "generated"}};
    // With a fixed seed, each further practice count moves the choice on by one candidate, so the
    // stored example can't stay hidden behind one lucky draw.
    for (std::int64_t practiced = 0; practiced < 8; ++practiced) {
        auto e = vocab::build_exercise(vocab_item("very", 2, practiced), stored, 1, 5).value();
        EXPECT_EQ(e.source, "builtin");
    }
}

TEST(VocabGrade, FillAcceptsAnyAnswerAndSmallSlips) {
    practice::Exercise e;
    e.type = "fill";
    e.category = "vocab";
    e.answer = "exhausted|worn out|drained";
    e.explanation = "why";
    struct Case {
        const char* answer;
        bool correct;
        const char* expected;
        const char* note;
    };
    // The expected answer is the alternative that was matched, or the first one when none was. A
    // small slip still counts as correct, but its spelling note takes the place of the also-good
    // list. "really tired" contains another weak word, so the note says so before listing
    // alternatives.
    const Case cases[] = {
        {"Exhausted.", true, "exhausted", "Also good: worn out, drained."},
        {"  worn   OUT ", true, "worn out", "Also good: exhausted, drained."},
        {"exhaustd", true, "exhausted", "Almost: watch the spelling, it is “exhausted”."},
        {"really tired", false, "exhausted",
         "“really tired” is another word people lean on. Pick one precise word. Also good: worn out, drained."},
        {"sleepy", false, "exhausted", "Also good: worn out, drained."},
        {"", false, "exhausted", ""},
    };
    for (const Case& c : cases) {
        practice::Grade g = grade(e, c.answer);
        EXPECT_EQ(g.correct, c.correct) << c.answer;
        EXPECT_EQ(g.expected, c.expected) << c.answer;
        EXPECT_EQ(g.note, c.note) << c.answer;
        EXPECT_EQ(g.explanation, "why");
    }
}

TEST(VocabGrade, ChooseExpectsTheRightOptionAsShownAndTakesNoSlips) {
    practice::Exercise e;
    e.type = "choose";
    // "Many" is accepted although the options don't show it. The expected text is the option that
    // matches an alternative, spelled as the option is: "numerous", not "Numerous".
    e.answer = "Many|Numerous";
    e.options = {"A lot of", "much", "numerous"};
    practice::Grade right = grade(e, "Many");
    EXPECT_TRUE(right.correct);
    EXPECT_EQ(right.expected, "numerous");
    EXPECT_EQ(right.note, "Also good: Numerous.");
    // One missing letter would pass in a fill exercise, but a choice has to match exactly.
    practice::Grade slip = grade(e, "Numerus");
    EXPECT_FALSE(slip.correct);
    EXPECT_EQ(slip.expected, "numerous");
    // The only weak word is the learner's, and an answer of only one alternative leaves no also-good list.
    practice::Exercise single = e;
    single.answer = "to";
    // With no options to pick from, the expected answer falls back to the first alternative.
    single.options = {};
    practice::Grade lean = grade(single, "a lot ");
    EXPECT_EQ(lean.note, "“a lot” is another word people lean on. Pick one precise word.");
    EXPECT_EQ(lean.expected, "to");
}

TEST(VocabPrompt, FillsTheTemplate) {
    const std::string prompt = vocab::exercise_prompt(vocab_item("very", 0), 4, std::string("B1"), std::nullopt);
    EXPECT_EQ(prompt,
              "You write short English practice sentences for a language learner (level: B1; native language: "
              "unknown). The learner overuses the weak word \"very\". “Very” adds little. One precise word is "
              "stronger: “very tired” is “exhausted”.\n"
              "Write 4 new, natural, everyday sentences (work, email, chat) of 6 to 16 words that a learner would "
              "typically write with \"very\". Vary the topic and the meaning. For each sentence give: \"wrong\" = the "
              "1 to 3 words containing \"very\" exactly as the learner would write them (for example \"very good\"), "
              "\"answer\" = 2 to 4 different stronger replacements for exactly those words, separated by \" | \", "
              "each one keeping the same meaning (only stronger or more precise) and fitting the sentence "
              "grammatically, \"before\" = the text before those words, \"after\" = the rest of the sentence. before "
              "+ wrong + after and before + each answer + after must be correct sentences. Answer with JSON only.");

    // An item from outside the vocabulary groups: the prompt takes the weak word and the note from
    // the item itself, and the word also serves as its own example. The absent level becomes
    // "intermediate", just as the absent language above becomes "unknown".
    practice::Item other{"style|utilize=>use", "style", "utilize", "use", "Say use.", 2, 0, 0, 0};
    const std::string fallback = vocab::exercise_prompt(other, 2, std::nullopt, std::string("Polish"));
    EXPECT_NE(fallback.find("(level: intermediate; native language: Polish)"), std::string::npos);
    EXPECT_NE(fallback.find("weak word \"utilize\". Say use."), std::string::npos);
    EXPECT_NE(fallback.find("(for example \"utilize\")"), std::string::npos);
}

TEST(VocabHelpers, NormAlternativesAndMatchCase) {
    EXPECT_EQ(norm("  It\u2019s   GOOD!?  "), "it's good");
    // Closing punctuation is stripped from the end only until another character is met: the full
    // stop and the space go, but the quote mark protects the comma before it.
    EXPECT_EQ(norm("\u2018a lot,\u2019 ."), "'a lot,'");
    // Pieces are trimmed and empty ones dropped, while spellings that differ only in case are both
    // kept.
    EXPECT_EQ(alternatives(" to |  | To"), (std::vector<std::string>{"to", "To"}));
    EXPECT_EQ(alternatives(""), std::vector<std::string>{});
    struct Case {
        const char* text;
        bool capital;
        const char* result;
    };
    const Case cases[] = {
        {"", true, ""},        {"much", true, "Much"},           {"\u00DFig", true, "SSig"},
        {"Much", false, "much"}, {"I suggest", false, "I suggest"}, {"I", false, "I"},
        {"In my view", false, "in my view"},
    };
    for (const Case& c : cases) EXPECT_EQ(match_case(c.text, c.capital), c.result) << c.text;
}

TEST(VocabGroups, TableHasTwentyFourGroupsWithUsableSamples) {
    EXPECT_EQ(groups().size(), 24u);
    for (const Group& g : groups()) {
        // Compares addresses: group has to return the entry of the table itself, not a copy.
        EXPECT_EQ(group(g.key), &g);
        EXPECT_FALSE(g.samples.empty()) << g.key;
        for (const practice::Example& e : builtin_examples(g)) {
            EXPECT_FALSE(alternatives(e.answer).empty()) << g.key;
            EXPECT_EQ(e.source, "builtin");
            // Every sample's weak phrase is counted as its group.
            EXPECT_TRUE(count(e.before + e.wrong + e.after).counts.contains(std::string(g.key)))
                << e.before << e.wrong << e.after;
        }
    }
    // Keys are matched with their case, unlike the words of a text.
    EXPECT_EQ(group("Very"), nullptr);
}

}  // namespace
}  // namespace quillmore_engine::vocab
