// Long sentences (the rule, finding them, recording reports), split and find exercises, and the
// clarity block of the profile with its fold into the category rows.
#include "learning/clarity.h"

#include "learning/vocab.h"
#include "protocol/text.h"
#include "store/sqlite.h"
#include "store/store.h"

#include <gtest/gtest.h>

namespace quillmore_engine::clarity {
namespace {

using nlohmann::json;

// Seconds in a day, the unit of every timestamp in these tests.
constexpr std::int64_t kDay = 86'400;
// One hour into day 20000, so that kNow / kDay gives a whole day number while the time itself is
// not on a day boundary.
constexpr std::int64_t kNow = 20'000 * kDay + 3'600;

// n filler words, then the given words, then a full stop.
std::string sentence(std::size_t n, const std::vector<std::string>& extra = {}) {
    std::string s;
    // The std::string around "word" is needed: without it the + would have two character pointers,
    // which does not compile.
    for (std::size_t i = 0; i < n; ++i) s += (s.empty() ? "" : " ") + std::string("word");
    for (const std::string& e : extra) s += (s.empty() ? "" : " ") + e;
    return s + ".";
}

// Long (26 words, four clause marks), with one seam at ", and"; distinct for each n.
std::string reported(int n) {
    // The number is not counted as a word, so 27 pieces make 26 words. That is below 30, and the
    // sentence is long only through its marks: the comma, "and", "because" and the second "and".
    // The second "and" has no comma before it and so is no seam.
    return "On day " + std::to_string(n) +
           " we finished the first part of the project, and we started the second part because the whole team and "
           "two new people were ready.";
}

TEST(IsLong, CountsWordsAndClauseMarks) {
    struct Case {
        std::string sentence;
        bool is_long;
    };
    // Thirty words are enough alone; twenty are enough with four clause marks. Marks are commas
    // and joining words, compared without case or punctuation: "(which" and "SO" count, "android"
    // does not. The helper's full stop sticks to the last extra word, so "because." must count
    // too. Numbers add no words: 25 words and five such pieces stay below thirty, and four commas
    // after numbers do not help 16 words.
    const Case cases[] = {
        {sentence(30), true},
        {sentence(26, {"one,", "two,", "three,"}), false},  // 29 words, three marks
        {sentence(16, {"one,", "two,", "and", "because"}), true},
        {sentence(16, {"Because", "(which", "SO", "and,"}), true},
        {sentence(16, {"Because", "(which", "SO", "android"}), false},
        {sentence(16, {"Because", "(which", "and,", "x"}), false},  // "and," is one mark
        {sentence(25, {"1", "2", "3", "42", "-"}), false},           // numbers and dashes are not words
        {sentence(16, {"1,", "2,", "3,", "4,"}), false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_long(c.sentence), c.is_long) << c.sentence;
}

TEST(Bare, StripsAllButLettersDigitsAndApostrophes) {
    // Apostrophes inside a word survive, so "don't" stays one word, and nothing is left of a bare
    // dash.
    EXPECT_EQ(bare("(which,"), "which");
    EXPECT_EQ(bare("\u201Cdon't\u201D"), "don't");
    EXPECT_EQ(bare("--"), "");
    EXPECT_EQ(bare("3rd."), "3rd");
}

TEST(LongSentences, EndsSentencesAtMarksBeforeWhiteSpace) {
    const std::string first = sentence(30);
    // Thirty words with the full stop cut off: long enough to report, but without an end.
    const std::string unfinished = "and " + sentence(29).substr(0, sentence(29).size() - 1);
    struct Case {
        std::string text;
        // True when no more text follows. An unfinished last sentence is then reported too;
        // otherwise it is held back, since it may still be being typed.
        bool final;
        std::vector<std::string> found;
    };
    const std::string quoted = "word word word word word word word word word word word word word word word word word "
                               "word word word word word word word word word word He said \"stop.\" Then he left.";
    // A mark at the very end of the text closes a sentence even when more may follow. Results
    // carry no white space around them, the end mark stays on, and the same sentence twice is
    // reported twice.
    const Case cases[] = {
        {first + " Short one. " + unfinished, false, {first}},
        {first + " Short one. " + unfinished, true, {first, unfinished}},
        {quoted, false, {quoted}},  // a full stop before a quote does not end the sentence
        {"Short!\r\n" + first + "\r\n" + first, false, {first, first}},
        {first.substr(0, first.size() - 1) + "?  " + first, false, {first.substr(0, first.size() - 1) + "?", first}},
        {"", true, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(long_sentences(c.text, c.final), c.found) << c.text;
}

// Each test gets a fresh fixture and with it an empty database in memory, so no rows pass from one
// test to the next.
class Clarity : public ::testing::Test {
protected:
    store::Store store = store::Store::in_memory();
    // Borrowed from the store, which has to be declared first: members are initialised in the
    // order they are declared.
    sqlite3* db = store.connection();

    std::int64_t integer(const std::string& sql) { return store::query_integer(db, sql).value(); }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void exec(const std::string& sql) { ASSERT_TRUE(store::exec(db, sql.c_str()).ok()) << sql; }

    // The stored sentences, oldest first. Ordering by id makes the results below depend on the
    // order of insertion and not on timestamps.
    std::vector<std::string> example_sentences() {
        std::vector<std::string> wrongs;
        Status walked = store::for_each_row(
            store::Statement::prepare(db, "SELECT wrong FROM examples WHERE pattern = 'long_sentence|split' ORDER BY id"),
            [&](store::Statement& row) { wrongs.push_back(row.text(0).value()); });
        EXPECT_TRUE(walked.ok());
        return wrongs;
    }

    // Decodes a raw line as the engine receives it and handles it with the clock fixed at kNow, so
    // the replies can be compared exactly.
    json handle_line(const std::string& line) {
        auto request = protocol::decode_request(line);
        EXPECT_TRUE(request.ok()) << line;
        return handle(store, *request, kNow);
    }
};

TEST_F(Clarity, RecordsEachLongSentenceAsAnEventOnOneItem) {
    const std::string with_seam = reported(1);
    const std::string without_seam = sentence(30);
    // Four sentences go in and three are recorded: the short one is skipped, and the padded copy
    // counts as a report of its own.
    EXPECT_EQ(record_long(store, "org.example.Mail", {with_seam, "Too short.", "  " + with_seam + " ", without_seam},
                          true, kNow)
                  .value(),
              3u);
    // The event keeps the app and the time, but its original text is empty: the learner's sentence
    // goes only into the examples, and only when saving is on.
    EXPECT_EQ(integer("SELECT COUNT(*) FROM events WHERE kind = 'style' AND category = 'long_sentence' AND source = "
                      "'rules' AND outcome = 'observed' AND pattern = 'long_sentence|split' AND app = "
                      "'org.example.Mail' AND original = '' AND ts = " +
                      std::to_string(kNow)),
              3);
    // All long sentences share one practice item, so three reports raise its wild_count to 3
    // instead of adding rows.
    EXPECT_EQ(integer("SELECT wild_count FROM items WHERE pattern = 'long_sentence|split' AND category = "
                      "'long_sentence' AND kind = 'style' AND original = 'long sentence' AND replacement = 'two "
                      "shorter sentences' AND message = 'One idea per sentence is easier to read.' AND due = " +
                      std::to_string(kNow)),
              3);
    // The same sentence twice is kept once; the one without a seam is not kept.
    EXPECT_EQ(example_sentences(), std::vector<std::string>{with_seam});
    EXPECT_EQ(integer("SELECT COUNT(*) FROM examples WHERE source = 'own' AND before = '' AND answer = '' AND after = ''"),
              1);

    // With saving off the sentence is still counted, but the list of examples does not grow.
    EXPECT_EQ(record_long(store, "", {reported(2)}, false, kNow).value(), 1u);
    EXPECT_EQ(example_sentences().size(), 1u);
}

TEST_F(Clarity, KeepsTheTenNewestDistinctExamples) {
    // Every sentence differs by its day number, so none is taken for a copy of another. Of the
    // twelve, days 1 and 2 must make room.
    for (int n = 1; n <= 12; ++n) ASSERT_TRUE(record_long(store, "", {reported(n)}, true, kNow + n).ok());
    std::vector<std::string> expected;
    for (int n = 3; n <= 12; ++n) expected.push_back(reported(n));
    EXPECT_EQ(example_sentences(), expected);
}

TEST_F(Clarity, ALongerReportMatchesItsCopyByTheFirst400Characters) {
    std::string first = reported(1);
    while (first.size() < 450) first += " and then the team and the people kept going because it was fun";
    first += ".";
    ASSERT_TRUE(record_long(store, "", {first}, true, kNow).ok());
    // Differs from the first only after character 400. The stored text is cut there, so the
    // comparison has to use the cut text as well; comparing the full sentence would keep a second,
    // identical row.
    ASSERT_TRUE(record_long(store, "", {first.substr(0, first.size() - 1) + " until the end."}, true, kNow + 1).ok());
    const std::vector<std::string> kept = example_sentences();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], first.substr(0, 400));
}

TEST_F(Clarity, AFailingStatementLeavesNoHalfRecordedSentence) {
    // The item can be created but not counted again: the second sentence fails after its event.
    exec("CREATE TRIGGER once BEFORE INSERT ON items WHEN EXISTS (SELECT 1 FROM items WHERE pattern = NEW.pattern) "
         "BEGIN SELECT RAISE(ABORT, 'database is locked'); END");
    // Each sentence is recorded as a unit. The first stays, the second takes its event back when
    // the item fails, and the third is not tried. That leaves one event, one count and one example
    // that agree with each other.
    auto recorded = record_long(store, "", {reported(1), reported(2), reported(3)}, true, kNow);
    ASSERT_FALSE(recorded.ok());
    EXPECT_EQ(recorded.error().message, "database is locked");
    EXPECT_EQ(integer("SELECT COUNT(*) FROM events"), 1);
    EXPECT_EQ(integer("SELECT wild_count FROM items"), 1);
    EXPECT_EQ(example_sentences(), std::vector<std::string>{reported(1)});
}

TEST_F(Clarity, ClarityLongReadsItsRequestLoosely) {
    std::string many = "[";
    // Puts a number before each sentence, making 50 entries for 25 sentences. The numbers are
    // skipped and do not use up the limit: 20 sentences are recorded, where a limit on entries
    // would give 10.
    for (int n = 1; n <= 25; ++n) many += std::string(n > 1 ? "," : "") + "7,\"" + reported(n) + "\"";
    many += "]";
    EXPECT_EQ(handle_line(R"({"id":4,"cmd":"clarity_long","save":true,"sentences":)" + many + "}"),
              (json{{"id", 4}, {"ok", true}, {"recorded", 20}}));
    // The cap on kept examples also holds within a single request.
    EXPECT_EQ(example_sentences().size(), 10u);
    const std::string one = "\"" + reported(30) + "\"";
    // Only a real true turns saving on. With the string "true" the sentence is counted but its
    // text is not stored.
    EXPECT_EQ(handle_line(R"({"id":5,"cmd":"clarity_long","save":"true","sentences":[)" + one + "]}")["recorded"], 1);
    EXPECT_EQ(integer("SELECT COUNT(*) FROM examples WHERE wrong LIKE 'On day 30 %'"), 0);
    // A bare string instead of a list gives no sentences, and the request still succeeds.
    EXPECT_EQ(handle_line(R"({"id":6,"cmd":"clarity_long","sentences":)" + one + "}"),
              (json{{"id", 6}, {"ok", true}, {"recorded", 0}}));
    EXPECT_EQ(handle_line(R"({"id":7,"cmd":"clarity_foo","sentences":[)" + one + "]}"),
              (json{{"error", "unknown cmd clarity_foo"}, {"id", 7}, {"ok", false}}));
    // 20 from the first request and 1 from the second; the other two add nothing.
    EXPECT_EQ(integer("SELECT COUNT(*) FROM events"), 21);
}

TEST(SplitPoints, SitAtSeamsWithFiveWordsOnEachSide) {
    struct Case {
        const char* sentence;
        std::vector<std::uint64_t> points;
    };
    // A point is the zero-based index of the word that would open the second sentence: "project,"
    // is word 7, so the cut is at 8. A semicolon is a seam before any word, a comma only before
    // certain joining words, in any case; "which" is not one. The joining word counts for the
    // right side, so "however nobody had read it." just reaches five.
    const Case cases[] = {
        {"We finished the first part of the project, and we started the second one today.", {8}},
        {"I waited for the bus for an hour; then I walked home in the rain", {8}},
        {"We looked at the old report, which nobody had read in years.", {}},
        {"We looked at the old report, however nobody had read it.", {6}},
        {"We looked at the old report, Therefore nobody had read it.", {6}},
        {"We looked at report, but nobody had read it.", {}},             // four words before the seam
        {"We looked at the old report today, but nobody had read.", {}},  // four words from the seam
        {"one two three four five; six seven eight nine", {}},
        {"one two three four five; six seven eight nine ten, so eleven twelve thirteen fourteen", {5, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split_points(text::split_white_space(c.sentence)), c.points) << c.sentence;
    }
}


TEST(SplitAt, CutsIntoTwoSentences) {
    struct Case {
        const char* sentence;
        std::uint64_t at;
        const char* result;
    };
    const Case cases[] = {
        {"We finished the first part of the project, and we started the second one today.", 8,
         "We finished the first part of the project. We started the second one today."},
        {"I waited for the bus for an hour; then I walked home in the rain", 8,
         "I waited for the bus for an hour. Then I walked home in the rain"},
        {"We looked at the old report, but   nobody had read it.", 6, "We looked at the old report. But nobody had read it."},
        {"one two three four five,; and", 5, "one two three four five. And"},
        {"Il a dit, ßtop", 3, "Il a dit. SStop"},
        {"  as   given ", 0, "  as   given "},
        {"as given", 2, "as given"},
    };
    for (const Case& c : cases) EXPECT_EQ(split_at(c.sentence, c.at), c.result) << c.sentence;
}

// The 4 is the number that the exercise later shows as seen.
const practice::Item kLongItem{"long_sentence|split", "long_sentence", "long sentence", "two shorter sentences",
                               "One idea per sentence is easier to read.", 4, 0, 0, 0};

TEST(SplitExercise, ShowsAUsableExampleChosenByPick) {
    const std::string seamless = sentence(30);
    // The second example has no seam and is left out before the choice is made, so the pick runs
    // over three sentences. Generated examples are as usable as the learner's own.
    const std::vector<practice::Example> examples = {
        {"", reported(1), "", "", "own"}, {"", seamless, "", "", "own"}, {"", reported(2), "", "", "own"},
        {"", reported(3), "", "", "generated"},
    };
    auto e = split_exercise(kLongItem, examples, 17, 7).value();  // 7 mod 3 usable = the second
    // The id is an "x" and the number passed in.
    EXPECT_EQ(e.id, "x17");
    EXPECT_EQ(e.type, "split");
    EXPECT_EQ(e.pattern, "long_sentence|split");
    EXPECT_EQ(e.category, "long_sentence");
    EXPECT_EQ(e.wrong, reported(2));
    // The whole sentence stands in wrong, so there is no text around it.
    EXPECT_EQ(e.before, "");
    EXPECT_EQ(e.after, "");
    EXPECT_TRUE(e.options.empty());
    EXPECT_EQ(e.explanation, "One idea per sentence is easier to read.");
    EXPECT_EQ(e.seen, 4);
    EXPECT_EQ(e.words.size(), 27u);
    EXPECT_EQ(e.words[11], "and");
    // The comma and "and" at word 11 are the only seam, so there is one right place to cut.
    EXPECT_EQ(e.positions, (std::vector<std::uint64_t>{11}));
    EXPECT_EQ(e.answer, "On day 2 we finished the first part of the project. We started the second part because "
                        "the whole team and two new people were ready.");
    // Without a usable example there is no exercise, so callers must handle the empty result.
    EXPECT_FALSE(split_exercise(kLongItem, {{"", seamless, "", "", "own"}}, 1, 0).has_value());
}

TEST(FindExercise, MarksTheWordsOfTheWrongText) {
    const practice::Item tense{"tense_drift|go=>went", "tense_drift", "go", "went", "Keep the past.", 2, 0, 0, 0};
    // The words come from the text before, the wrong text and the text after, joined as one
    // sentence. "go" is then word 2, counted from zero.
    auto e = find_exercise(tense, {"Yesterday I ", "go", "went", " to school.", "own"}, 5).value();
    EXPECT_EQ(e.type, "find");
    EXPECT_EQ(e.words, (std::vector<std::string>{"Yesterday", "I", "go", "to", "school."}));
    EXPECT_EQ(e.positions, (std::vector<std::uint64_t>{2}));
    EXPECT_EQ(e.before, "Yesterday I ");
    EXPECT_EQ(e.after, " to school.");
    EXPECT_EQ(e.answer, "went");
    EXPECT_EQ(e.category, "tense_drift");

    // "have go" and "ne home." join without a space, so the sentence reads "Then she have gone
    // home." Every word that the wrong text touches is marked, even if it covers only part of it.
    auto two = find_exercise(tense, {"Then she ", "have go", "had gone", "ne home.", "own"}, 6).value();
    EXPECT_EQ(two.positions, (std::vector<std::uint64_t>{2, 3}));  // "gone" overlaps the wrong text
    // A wrong text of blanks has no word to point at, so there is no exercise.
    EXPECT_FALSE(find_exercise(tense, {"Yesterday I ", "   ", "went", " to school.", "own"}, 7).has_value());
}

TEST(ClarityGrade, ReadsTheAnswerAsAWordPosition) {
    // This sentence has one seam, at word 8, so 8 is the only right answer below.
    const practice::Exercise split = split_exercise(
        kLongItem, {{"", "We finished the first part of the project, and we started the second one today.", "", "", "own"}},
        1, 0).value();
    const std::string cut = "We finished the first part of the project. We started the second one today.";
    struct Case {
        const char* answer;
        bool correct;
    };
    // White space around the number and a plus sign are accepted; a decimal point, a minus sign or
    // no digits make the answer wrong. The long number is 2 to the power of 64 plus 8: if it
    // wrapped round on reading, it would come out as 8 and pass.
    const Case cases[] = {
        {"8", true}, {"+8", true}, {" 8\n", true}, {" 9 ", false}, {"8.0", false}, {"-8", false},
        {"", false}, {"+", false}, {"18446744073709551624", false},
    };
    for (const Case& c : cases) {
        practice::Grade g = grade(split, c.answer);
        EXPECT_EQ(g.correct, c.correct) << c.answer;
        // The model answer and the explanation come back for right and wrong answers alike.
        EXPECT_EQ(g.expected, cut) << c.answer;
        EXPECT_EQ(g.note, "");
        EXPECT_EQ(g.explanation, kLongItem.message);
    }

    const practice::Item tense{"tense_drift|go=>went", "tense_drift", "go", "went", "Keep the past.", 2, 0, 0, 0};
    // The wrong text starts with a space here. The note trims it, while the expected sentence
    // joins the parts as they are and so keeps two spaces before "went".
    const practice::Exercise find = find_exercise(tense, {"Yesterday I ", " go", " went", " to school.", "own"}, 2).value();
    for (const char* answer : {"2", "1"}) {
        practice::Grade g = grade(find, answer);
        EXPECT_EQ(g.correct, std::string(answer) == "2");
        EXPECT_EQ(g.note, "\u201Cgo\u201D \u2192 \u201Cwent\u201D");
        EXPECT_EQ(g.expected, "Yesterday I  went to school.");
        EXPECT_EQ(g.explanation, "Keep the past.");
    }
}

// Adds helpers that write events and word counts straight into the tables, so a test can place
// them in the recent or the previous window.
class ClarityProfile : public Clarity {
protected:
    // The age is in seconds before kNow, so callers multiply by kDay.
    void event(const std::string& category, std::int64_t ago, const std::string& outcome = "observed") {
        exec("INSERT INTO events (ts, kind, category, source, original, outcome) VALUES (" +
             std::to_string(kNow - ago) + ", 'style', '" + category + "', 'rules', '', '" + outcome + "')");
    }
    void events(const std::string& category, int n, std::int64_t ago) {
        for (int i = 0; i < n; ++i) event(category, ago);
    }
    // Adds word totals for today and for 20 days ago, with no single words listed. Calls add up
    // within a test.
    void words(std::int64_t current, std::int64_t previous) {
        ASSERT_TRUE(vocab::add_counts(db, kNow / kDay, {}, current).ok());
        ASSERT_TRUE(vocab::add_counts(db, kNow / kDay - 20, {}, previous).ok());
    }
    json block() { return profile(store, kNow).value(); }
};

TEST_F(ClarityProfile, NullWithoutRecentEventsOrPractice) {
    // 29 days is outside both windows: events 20 days old do make a block in the trend test below.
    // A dismissed event and one of another category do not count either.
    event("long_sentence", 29 * kDay);
    event("connector", kDay, "dismissed");
    event("grammar", kDay);
    EXPECT_EQ(block(), nullptr);
    const json rows = json::parse(R"([{"category":"grammar","recent":1,"total":1},{"category":"redundancy"},
                                      {"recent":5},{"category":7}])");
    // Without a block the clarity rows are still removed, here "redundancy", and no merged row
    // takes their place. Rows whose category is missing or not a string pass through untouched.
    EXPECT_EQ(merge_categories(rows, nullptr),
              json::parse(R"([{"category":"grammar","recent":1,"total":1},{"recent":5},{"category":7}])"));
}

TEST_F(ClarityProfile, CountsRecentAndPreviousEventsByKind) {
    // The recent events are 2 + 2 + 1 + 4 = 9, whether observed or acknowledged; the accepted one
    // from 20 days ago is the previous one. Logic counts in the total but is not listed as a type,
    // although it has the most. With equal counts "connector" comes before "vague_pronoun", which
    // was stored first, and the tip follows the first type listed.
    events("vague_pronoun", 2, kDay);
    events("connector", 2, 2 * kDay);
    event("tense_drift", 3 * kDay, "acknowledged");
    events("logic", 4, kDay);
    event("redundancy", 20 * kDay, "accepted");
    EXPECT_EQ(block(), json::parse(R"({
        "recent": 9, "previous": 1, "words": 0, "per_1k": null, "trend": "worse",
        "types": [{"category": "connector", "count": 2}, {"category": "vague_pronoun", "count": 2},
                  {"category": "tense_drift", "count": 1}],
        "tip": "Pick the connector by meaning: however = contrast, so / therefore = result, because = reason.",
        "practice_attempts": 0, "practice_accuracy": null})"));
}

TEST_F(ClarityProfile, OnlyLogicEventsHaveNoTypes) {
    // With no type to name, the general tip is used.
    events("logic", 2, kDay);
    const json b = block();
    EXPECT_EQ(b["recent"], 2);
    EXPECT_EQ(b["types"], json::array());
    EXPECT_EQ(b["tip"], "Make each sentence say one thing clearly.");
}

TEST_F(ClarityProfile, TrendByCountsUnderTwoHundredWords) {
    struct Case {
        int recent;
        int previous;
        const char* trend;
    };
    // In these cases a difference of three changes the trend and a smaller one does not: 7 against
    // 4 is worse, 5 against 4 is steady. The pair 0 and 3 shows that previous events alone are
    // enough for a block.
    for (Case c : {Case{3, 0, "worse"}, Case{0, 3, "improving"}, Case{2, 0, "steady"}, Case{5, 4, "steady"},
                   Case{7, 4, "worse"}}) {
        // The passes share one database, so the events of the last one must go first.
        exec("DELETE FROM events");
        events("long_sentence", c.recent, kDay);
        events("long_sentence", c.previous, 20 * kDay);
        EXPECT_EQ(block()["trend"], c.trend) << c.recent << " vs " << c.previous;
    }
    // 199 words are one too few for a rate, however many there were in the previous window.
    words(199, 5000);
    EXPECT_EQ(block()["per_1k"], nullptr);
}

TEST_F(ClarityProfile, RatesWithEnoughWords) {
    events("redundancy", 3, kDay);
    words(1234, 100);
    json b = block();
    EXPECT_EQ(b["words"], 1234);
    // 3 events in 1234 words are 2.43 per thousand, rounded to one decimal.
    EXPECT_EQ(b["per_1k"], 2.4);
    EXPECT_EQ(b["trend"], "worse");  // by counts: the previous window has under 200 words
    // Both windows large enough: the rates decide, and 3 in 1234 words against 2 in 400 is fewer.
    events("redundancy", 2, 20 * kDay);
    // The previous window now holds 100 + 300 = 400 words, so 2 events there are 5.0 per thousand
    // against 2.4 now. By counts alone, 3 against 2 would be steady.
    words(0, 300);
    EXPECT_EQ(block()["trend"], "improving");
}

TEST_F(ClarityProfile, PracticeAccuracyOverClarityItems) {
    exec("INSERT INTO items (pattern, category, kind, original, replacement, first_seen, last_seen) VALUES "
         "('long_sentence|split', 'long_sentence', 'style', 'a', 'b', 0, 0), ('grammar|a=>b', 'grammar', 'g', 'a', "
         "'b', 0, 0)");
    // Three of the four clarity attempts are right, 0.75. If the failed grammar attempt were
    // counted as well, it would be 3 of 5.
    exec("INSERT INTO attempts (ts, pattern, exercise, correct) VALUES (1, 'long_sentence|split', 'split', 1), "
         "(2, 'long_sentence|split', 'split', 1), (3, 'long_sentence|split', 'split', 0), "
         "(4, 'long_sentence|split', 'split', 1), (5, 'grammar|a=>b', 'fix', 0)");
    json b = block();  // practice alone makes a block
    EXPECT_EQ(b["practice_attempts"], 4);
    EXPECT_EQ(b["practice_accuracy"], 0.75);
    EXPECT_EQ(b["recent"], 0);
    EXPECT_EQ(b["tip"], "Make each sentence say one thing clearly.");
    // A failing query has to come back as an error. A null block would look like a learner with
    // nothing to report.
    exec("DROP TABLE practice_totals");
    auto failed = profile(store, kNow);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "no such table: practice_totals");
}

TEST(MergeCategories, FoldsTheClarityRowsIntoOne) {
    const json rows = json::parse(R"([{"category":"connector","recent":1,"total":2},{"category":"article","recent":3},
                                      {"category":"long_sentence","recent":3}])");
    // The clarity rows give way to one row at the end of the list. Its figures come from the
    // block, not from the rows: total is recent plus previous, 4 + 6 = 10.
    EXPECT_EQ(merge_categories(rows, json::parse(R"({"recent":4,"previous":6,"trend":"worse","practice_accuracy":0.5})")),
              json::parse(R"([{"category":"article","recent":3},
                              {"category":"clarity","recent":4,"total":10,"trend":"worse","practice_accuracy":0.5}])"));
    // A value of the wrong type counts as 0 and a missing one becomes null, while a negative
    // number is taken as it is: 0 + -2 = -2.
    EXPECT_EQ(merge_categories(json::array(), json::parse(R"({"recent":"4","previous":-2})")),
              json::parse(R"([{"category":"clarity","recent":0,"total":-2,"trend":null,"practice_accuracy":null}])"));
    // Only null means that there is no block; an empty array still adds a row, with zeros.
    EXPECT_EQ(merge_categories(json::array(), json::array()),
              json::parse(R"([{"category":"clarity","recent":0,"total":0,"trend":null,"practice_accuracy":null}])"));
}

TEST(Tip, ByExactCategory) {
    EXPECT_EQ(tip("long_sentence"), "One idea per sentence. Split long sentences at \u201C, and\u201D or \u201C, but\u201D.");
    EXPECT_EQ(tip("vague_pronoun"), "When \u201Cit\u201D or \u201Cthis\u201D could mean two things, name the thing.");
    // "Connector" with a capital is not the category, so it gets the general tip, as does "logic",
    // which has no tip of its own.
    for (const char* other : {"logic", "", "Connector"}) EXPECT_EQ(tip(other), "Make each sentence say one thing clearly.");
    // The names are quoted and separated by commas, ready to stand inside an SQL list.
    EXPECT_EQ(sql_list(), "'connector', 'tense_drift', 'vague_pronoun', 'contradiction', 'logic', 'redundancy', "
                          "'long_sentence'");
    // Logic belongs to clarity even though it is left out of the types and has no tip.
    EXPECT_TRUE(is_clarity("logic"));
    EXPECT_FALSE(is_clarity("vocab"));
}

}  // namespace
}  // namespace quillmore_engine::clarity
