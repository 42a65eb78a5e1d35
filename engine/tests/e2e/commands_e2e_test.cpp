// Request lines and the replies they must give, through the binary: the envelope's bad requests,
// every command the engine answers itself, and their store failures.
#include "engine_process.h"

#include "../test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <span>

namespace quillmore_engine::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Gives each test its engine settings: args go to the binary as they stand, and QUILLMORE_MODEL
// gets no value, so the replies that name the model can expect "no model configured". A test that
// needs a store on disk passes "--db" itself.
EngineOptions options(std::vector<std::string> args = {}) {
    return EngineOptions{std::move(args), {{"QUILLMORE_MODEL", std::nullopt}}};
}

// A request line and the reply it must get.
struct Exchange {
    // Kept as raw text rather than built as JSON, so a row can hold what a JSON object would lose:
    // key order, a key given twice, outer spaces or a cut line.
    const char* line;
    // Compared as a JSON value: the order of keys does not matter, but a missing or extra key
    // fails the row.
    json reply;
};

// Sends the lines in order, each after the reply to the one before.
void expect_replies(EngineProcess& engine, std::span<const Exchange> exchanges) {
    // The rows share one engine, so what an earlier row stored is there for the later ones, and
    // moving a row can change the replies after it. A mismatch is reported with its line and the
    // loop goes on.
    for (const Exchange& e : exchanges) EXPECT_EQ(engine.request(e.line), e.reply) << e.line;
}

// A line that does not decode is answered with its id whenever the id can still be read (the
// line is one JSON object with one unsigned "id"), so the app can fail the request it waits on;
// the error names the value at fault and what it must be.
TEST(BadRequests, AreAnsweredWithTheirIdAndTheFaultAndItsPlace) {
    struct Case {
        // A std::string because some rows join in the nested arrays built below at run time.
        std::string line;
        // 0 where no single id can be taken from the line: it is absent, given twice, not an
        // unsigned integer, or the line is not one complete object.
        std::uint64_t id;
        const char* error;  // the text between "bad request: " and the position
        const char* rule;   // what follows the position: what the value must be
    };
    // The rule texts shared by several rows start with "; " because they follow the column number
    // directly. 18446744073709551615 is 2^64 - 1, and the row one above it must be refused.
    constexpr const char* kId = "; id must be an unsigned 64-bit integer (0 to 18446744073709551615)";
    constexpr const char* kRecord =
        "; feedback must be an object with the texts category, kind, source, original and outcome (replacement, "
        "message, before and after may follow), or an array of 7 to 9 texts in that order";
    constexpr const char* kPairs = "; a text must not hold half of a surrogate pair";
    // 126 arrays inside the request's own object make 127 levels, the deepest nesting accepted.
    // The ping after the loop uses it to pin the accepted side of the limit.
    const std::string deep = std::string(126, '[') + std::string(126, ']');
    // One array more: 127 plus the request's object make 128 levels, the first depth refused. The
    // row that puts it inside another array goes one deeper still.
    const std::string too_deep = std::string(127, '[') + std::string(127, ']');
    const Case cases[] = {
        {R"({"cmd":"ping"})", 0, "missing field `id`", ""},
        {R"({"id":3})", 3, "missing field `cmd`", ""},
        {R"({"id":-1,"cmd":"ping"})", 0, "id: invalid value: integer `-1`, expected u64", kId},
        {R"({"id":1.5,"cmd":"ping"})", 0, "id: invalid type: floating point `1.5`, expected u64", kId},
        {R"({"id":"1","cmd":"ping"})", 0, "id: invalid type: string \"1\", expected u64", kId},
        {R"({"id":18446744073709551616,"cmd":"ping"})", 0,
         "id: invalid value: integer `18446744073709551616`, expected u64", kId},
        {R"({"id":1,"cmd":"ping"} {"id":2,"cmd":"ping"})", 0, "trailing characters", "; a line holds one request"},
        {R"({"id":5,"cmd":"x","text":null})", 5, "text: invalid type: null, expected a string", "; text must be a text"},
        {R"({"id":5,"cmd":null})", 5, "cmd: invalid type: null, expected a string",
         "; cmd must be a text, the command's name"},
        {R"({"id":5,"cmd":"x","app":null})", 5, "app: invalid type: null, expected a string", "; app must be a text"},
        {R"({"id":5,"cmd":"x","app":7})", 5, "app: invalid type: integer `7`, expected a string", "; app must be a text"},
        {R"({"id":5,"cmd":"x","word":true})", 5, "word: invalid type: boolean `true`, expected a string",
         "; word must be a text or null"},
        {R"({"id":5,"cmd":"x","level":[]})", 5, "level: invalid type: sequence, expected a string",
         "; level must be a text or null"},
        {R"({"id":5,"cmd":"x","answer":{}})", 5, "answer: invalid type: map, expected a string",
         "; answer must be a text or null"},
        {R"({"id":5,"cmd":"x","limit":-3})", 5, "limit: invalid value: integer `-3`, expected u64",
         "; limit must be an unsigned 64-bit integer or null"},
        {R"({"id":5,"cmd":"x","limit":2.0})", 5, "limit: invalid type: floating point `2.0`, expected u64",
         "; limit must be an unsigned 64-bit integer or null"},
        {R"({"id":7,"cmd":"ping","text":"a","text":"b"})", 7, "duplicate field `text`", ""},
        {R"({"id":7,"cmd":"ping","id":8})", 0, "duplicate field `id`", ""},
        // A key given twice inside the value of another key, not taken last one winning.
        {R"({"id":19,"cmd":"vocab_count","words":20,"counts":{"very":2,"very":9}})", 19,
         "counts: duplicate field `very`", ""},
        {R"({"id":21,"cmd":"feedback_chain","before":"I has","after":"I have","fixes":[{"category":"agreement",)"
         R"("kind":"grammar","source":"rules","original":"has","replacement":"have","outcome":"accepted",)"
         R"("outcome":"dismissed"}]})", 21, "fixes: duplicate field `outcome`", ""},
        {R"([1,"ping"])", 0, "invalid type: sequence, expected struct Request",
         "; a request must be one JSON object with \"id\" and \"cmd\""},
        {R"("ping")", 0, "invalid type: string \"ping\", expected struct Request",
         "; a request must be one JSON object with \"id\" and \"cmd\""},
        {R"({"id":1,"cmd":"ping")", 0, "EOF while parsing an object", ""},
        {R"(ping)", 0, "expected value", ""},
        {R"({"id":6,"cmd":"x","text":"\udc00"})", 6, "text: lone trailing surrogate in hex escape", kPairs},
        {R"({"id":6,"cmd":"x","text":"\ud800\u0041"})", 6, "text: lone leading surrogate in hex escape", kPairs},
        // A sentence cut inside an emoji, the id after it.
        {R"({"cmd":"feedback","feedback":{"category":"c","kind":"grammar","source":"rules","original":"o","outcome":"accepted","before":"\ude00 I "},"id":16})",
         16, "feedback.before: lone trailing surrogate in hex escape", kPairs},
        {R"({"cmd":"feedback_chain","fixes":[{"after":"x \ud83d"}],"id":17})", 17,
         "fixes: unexpected end of hex escape", kPairs},
        // Values deeper or larger than the reader takes, anywhere in the line, before or after the id.
        {R"({"id":10,"cmd":"ping","x":)" + too_deep + "}", 10, "x: recursion limit exceeded",
         "; arrays and objects may nest at most 127 deep, the request's own counted"},
        {R"({"cmd":"ping","x":[)" + too_deep + R"(],"id":11})", 11, "x: recursion limit exceeded",
         "; arrays and objects may nest at most 127 deep, the request's own counted"},
        {R"({"id":12,"cmd":"ping","x":{"y":1e400}})", 12, "x: number out of range",
         "; a number must lie within about ±1.8e308"},
        {R"({"x":-1e999,"cmd":"ping","id":13})", 13, "x: number out of range", "; a number must lie within about ±1.8e308"},
        {R"({"id":14,"cmd":"feedback","feedback":{"category":"c","kind":"k","source":"s","original":"o","outcome":"x",)"
         R"("more":)" + too_deep + "}}", 14, "feedback: recursion limit exceeded",
         "; arrays and objects may nest at most 127 deep, the request's own counted"},
        // Feedback records, also when the id comes after the fault.
        {R"({"id":8,"cmd":"feedback","feedback":{"category":"c","source":"s","original":"o"}})", 8,
         "feedback: missing field `kind`", ""},
        {R"({"id":8,"cmd":"feedback","feedback":{"category":"c","kind":"k","source":"s","original":"o","outcome":"x","before":null}})",
         8, "feedback.before: invalid type: null, expected a string", "; feedback.before must be a text"},
        {R"({"cmd":"feedback","feedback":{"category":null,"kind":"k","source":"s","original":"o","outcome":"x"},"id":9})",
         9, "feedback.category: invalid type: null, expected a string", "; feedback.category must be a text"},
        {R"({"id":8,"cmd":"feedback","feedback":{"category":"c","kind":"k","kind":"k","source":"s","original":"o","outcome":"x"}})",
         8, "feedback: duplicate field `kind`", ""},
        {R"({"id":8,"cmd":"feedback","feedback":["c","k","s","o","r","m"]})", 8,
         "feedback: invalid length 6, expected struct Feedback with 9 elements", kRecord},
        {R"({"id":8,"cmd":"feedback","feedback":["c","k","s","o","r","m","x","b","a","z"]})", 8,
         "feedback: trailing characters", ""},
        {R"({"id":8,"cmd":"feedback","feedback":["c","k","s","o","r","m",7]})", 8,
         "feedback.outcome: invalid type: integer `7`, expected a string", "; feedback.outcome must be a text"},
        {R"({"id":8,"cmd":"feedback","feedback":"accepted"})", 8,
         "feedback: invalid type: string \"accepted\", expected struct Feedback", kRecord},
    };
    // One process takes every bad line in turn, so each row also shows that the faults before it
    // left the engine able to answer.
    EngineProcess engine(options());
    engine.expect_ready();
    for (const Case& c : cases) {
        json reply = engine.request(c.line);
        EXPECT_EQ(reply["id"], c.id) << c.line;
        EXPECT_EQ(reply["ok"], false) << c.line;
        // Exactly id, ok and error: a refused line gets no other field.
        EXPECT_EQ(reply.size(), 3u) << c.line;
        // Falls back to an empty text when "error" is absent, so the row fails on the comparisons
        // below instead of throwing here.
        const std::string error = reply.value("error", "");
        // The column itself is left out of the expected text; the lines below require that a
        // number stands there but not which one.
        const std::string prefix = std::string("bad request: ") + c.error + " at line 1 column ";
        EXPECT_EQ(error.substr(0, prefix.size()), prefix) << c.line;
        // substr throws when its start lies past the end, so the start is capped at the length. An
        // error shorter than the prefix leaves rest empty and fails the digit check.
        const std::string rest = error.substr(std::min(prefix.size(), error.size()));
        // The length of the column number, or npos when rest is all digits or empty. For "25; text
        // must be a text" it is 2.
        const std::size_t digits = rest.find_first_not_of("0123456789");
        // At least one digit must follow "column ". The cap turns npos into the length of rest:
        // "25" gives 2 and passes, an empty rest gives 0 and fails.
        EXPECT_GT(std::min(digits, rest.size()), 0u) << error;
        // What is left after the digits must be the whole rule. npos means nothing follows the
        // number, which is right just for the rows whose rule is empty.
        EXPECT_EQ(digits == std::string::npos ? "" : rest.substr(digits), c.rule) << error;
    }
    // Nesting as deep as allowed is no fault.
    EXPECT_EQ(engine.request(R"({"id":15,"cmd":"ping","x":)" + deep + "}"), (json{{"id", 15}, {"ok", true}}));
    // Nothing was carried out for any of them.
    EXPECT_EQ(engine.request(R"({"id":9,"cmd":"stats"})")["stats"]["total"], 0);
}

// Null counts as absent for word, level, limit and feedback, whereas the rows above refuse it for
// text, app and cmd. A repeated key is accepted when the request does not know it, such as "tone",
// but not when it does, such as "text".
TEST(Requests, AcceptLooseExtraKeysAndAbsentOptionalOnes) {
    // Command names are matched exactly, letter case included. An unknown one has decoded well, so
    // its error comes with the id and without the "bad request: " opening.
    const Exchange cases[] = {
        {R"({"id":5,"cmd":"ping","word":null,"level":null,"limit":null,"feedback":null})", {{"id", 5}, {"ok", true}}},
        {R"({"id":7,"cmd":"ping","tone":"a","tone":"b","x":[1,{"y":null}],"z":1.5})", {{"id", 7}, {"ok", true}}},
        {R"({"cmd":"ping","id":18446744073709551615})", {{"id", 18446744073709551615ull}, {"ok", true}}},
        {R"(  {"id":1,"cmd":"ping"}  )", {{"id", 1}, {"ok", true}}},
        {R"({"id":1,"cmd":"PING"})", {{"error", "unknown cmd PING"}, {"id", 1}, {"ok", false}}},
        {R"({"id":2,"cmd":"clarity"})", {{"error", "unknown cmd clarity"}, {"id", 2}, {"ok", false}}},
        {R"({"id":3,"cmd":"vocab_"})", {{"error", "unknown cmd vocab_"}, {"id", 3}, {"ok", false}}},
        {R"({"id":4,"cmd":""})", {{"error", "unknown cmd "}, {"id", 4}, {"ok", false}}},
    };
    EngineProcess engine(options());
    engine.expect_ready();
    expect_replies(engine, cases);
}

// An app that pairs replies with requests would lose step if a blank line drew one.
TEST(Requests, BlankLinesAreNotAnswered) {
    EngineProcess engine(options());
    engine.expect_ready();
    engine.write_line("");
    engine.write_line("  \t  ");
    // A no-break space and an em space: blank goes by Unicode white space, not just by the ASCII
    // kind.
    engine.write_line("\u00A0\u2003");
    EXPECT_TRUE(engine.silent_for(300ms));
    // Ping must still get its own reply, so the silence above was not an engine that had stopped
    // or was held up by the blank lines.
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"ping"})"), (json{{"id", 1}, {"ok", true}}));
}

TEST(Commands, Status) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    // Practice on the last two days (one of them today), as the attempts table holds it.
    {
        // This first run creates the database and its tables; without it the INSERT below would
        // have no attempts table to write to.
        EngineProcess engine(options({"--db", db}));
        engine.expect_ready();
    }
    // Kept beside the midnight below for the offset check. At 10:00 UTC 36,000 seconds of the day
    // have passed, under 50,400, so practised today is expected to be true; at 15:00 it is 54,000
    // and false is expected.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count();
    // Integer division drops the part of the day already gone, giving UTC midnight: 200,000 /
    // 86,400 is 2, and 2 * 86,400 is 172,800.
    const std::int64_t today_start = now / 86'400 * 86'400;
    {
        RawDb raw(db);
        // One attempt a second after today's midnight and one a second after yesterday's.
        // Yesterday's is wrong (correct is 0) yet the streak expected is 2, so a day counts by
        // being practised, not by its result.
        raw.exec("INSERT INTO attempts (ts, pattern, exercise, correct) VALUES (" + std::to_string(today_start + 1) +
                 ", 'p', 'fill', 1), (" + std::to_string(today_start - 86'400 + 1) + ", 'p', 'fill', 0)");
    }
    EngineProcess engine(options({"--db", db}));
    engine.expect_ready();
    json status = engine.request(R"({"id":1,"cmd":"status"})");
    // The whole reply is compared, so a new field in status must be added here. Nothing is due
    // because attempts alone make no practice items.
    EXPECT_EQ(status, (json{{"due", 0},
                            {"id", 1},
                            {"last_practice", today_start + 1},
                            {"llm", "no model configured"},
                            {"model", nullptr},
                            {"ok", true},
                            {"practiced_today", true},
                            {"store", {{"persistent", true}}},
                            {"streak_days", 2}}));
    // Fourteen hours west, today's practice falls on the local yesterday, which is still the local
    // today during the first fourteen UTC hours. A string, a fraction or a number beyond the signed
    // range count as no offset.
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"status","utc_offset":-50400})")["practiced_today"],
              now - today_start < 50'400);
    // Each value is spliced into the line as raw JSON, quotes included. With no usable offset the
    // days are UTC days, so both checks hold at any hour. The third value fits an unsigned 64-bit
    // integer but not a signed one.
    for (const char* offset : {"\"-50400\"", "-50400.0", "18446744073709551615", "null"}) {
        json reply = engine.request(std::string(R"({"id":3,"cmd":"status","utc_offset":)") + offset + "}");
        EXPECT_EQ(reply["practiced_today"], true) << offset;
        EXPECT_EQ(reply["streak_days"], 2) << offset;
    }
}

// Follows three answers through the store to status, stats and profile: the same spelling slip
// accepted twice, then a grammar finding dismissed. The figures below all derive from these three.
TEST(Commands, FeedbackBecomesItemsAndStatistics) {
    TempDir dir;
    EngineProcess engine(options({"--db", dir.file("q.sqlite")}));
    engine.expect_ready();
    // The object form of a record, with every optional text. It is spliced into the request below
    // as JSON, so its keys and quoting must stay valid there.
    const std::string accepted =
        R"({"category":"spelling","kind":"spelling","source":"rules","original":"teh","replacement":"the","message":"Did you mean **the**?","outcome":"accepted","before":"I saw ","after":" cat."})";
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"feedback","app":"org.gnome.TextEditor","feedback":)" + accepted + "}"),
              (json{{"id", 1}, {"ok", true}}));
    // One sighting of a spelling mistake is not practised yet; the second makes it due.
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"status"})")["due"], 0);
    // The same mistake in the array form: category, kind, source, original, replacement, message,
    // outcome, with before and after left off. It counts as a second sighting although the message
    // is empty and no app is named.
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"feedback","feedback":["spelling","spelling","rules","teh","the","","accepted"]})"),
              (json{{"id", 3}, {"ok", true}}));
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"status"})")["due"], 1);
    // A dismissed finding from the model, with a key the record does not know ("diag"), which is
    // ignored rather than refused.
    EXPECT_EQ(engine.request(R"({"id":5,"cmd":"feedback","feedback":{"category":"grammar","kind":"grammar","source":"llm","original":"he go","replacement":"he goes","outcome":"dismissed","diag":{"ms":4}}})"),
              (json{{"id", 5}, {"ok", true}}));
    // The line decodes, so this is the command's own error and not a bad request. It records
    // nothing: the total below stays 3.
    EXPECT_EQ(engine.request(R"({"id":6,"cmd":"feedback"})"),
              (json{{"error", "missing feedback"}, {"id", 6}, {"ok", false}}));

    json stats = engine.request(R"({"id":7,"cmd":"stats"})");
    ASSERT_EQ(stats["ok"], true);
    EXPECT_EQ(stats["stats"]["total"], 3);
    // A dismissed answer raises count but not accepted: grammar shows 1 and 0, spelling 2 and 2.
    EXPECT_EQ(stats["stats"]["by_category"],
              json::parse(R"([{"accepted":2,"category":"spelling","count":2,"last7days":2},
                              {"accepted":0,"category":"grammar","count":1,"last7days":1}])"));
    // Two entries although three answers were recorded. The assertion stops the test on any other
    // size, so the next line reads an entry that exists.
    ASSERT_EQ(stats["stats"]["recent"].size(), 2u);
    EXPECT_EQ(stats["stats"]["recent"][1]["message"], "Did you mean **the**?");

    json profile = engine.request(R"({"id":8,"cmd":"profile"})");
    ASSERT_EQ(profile["ok"], true);
    // A reference into profile, which must outlive it. Being const, it cannot add a missing key on
    // lookup as a plain json would, so every name read through it has to be in the reply.
    const json& p = profile["profile"];
    EXPECT_EQ(p["due"], 1);
    EXPECT_EQ(p["learning"], 1);
    // Two of the three answers: the dismissed one is not counted as a mistake of the learner.
    EXPECT_EQ(p["week_mistakes"], 2);
    // The first answer alone named an app, hence a count of 1 beside two mistakes.
    EXPECT_EQ(p["apps"], json::parse(R"([{"app":"org.gnome.TextEditor","count":1}])"));
    EXPECT_EQ(p["categories"][0]["category"], "spelling");
    EXPECT_EQ(p["categories"][0]["trend"], "steady");
    // The key that made both sightings one item: category, a bar, the original, "=>" and the
    // replacement.
    EXPECT_EQ(p["recurring"][0]["pattern"], "spelling|teh=>the");
    // Seen twice and due, but still "new", as no practice has been recorded for it.
    EXPECT_EQ(p["recurring"][0]["status"], "new");
    EXPECT_EQ(p["focus"], json::parse(R"([{"category":"spelling","recent":2,"trend":"steady"}])"));
    EXPECT_EQ(p["clarity"], nullptr);
    // Giving feedback is not practice; the streak comes from attempts, and this test makes none.
    EXPECT_EQ(p["streak_days"], 0);
}

TEST(Commands, PersonalDictionary) {
    // The rows build on each other: the second list expects what rows 4 to 6 added, the last what
    // the removal left. Blank words count as missing, for removing as for adding.
    const Exchange cases[] = {
        {R"({"id":1,"cmd":"list_words"})", {{"id", 1}, {"ok", true}, {"words", json::array()}}},
        {R"({"id":2,"cmd":"add_word"})", {{"error", "missing word"}, {"id", 2}, {"ok", false}}},
        {R"({"id":3,"cmd":"add_word","word":" \t "})", {{"error", "missing word"}, {"id", 3}, {"ok", false}}},
        {R"({"id":4,"cmd":"add_word","word":"  QuillMore "})", {{"id", 4}, {"ok", true}}},
        {R"({"id":5,"cmd":"add_word","word":"quillmore"})", {{"id", 5}, {"ok", true}}},
        {R"({"id":6,"cmd":"add_word","word":"\u00c9cole"})", {{"id", 6}, {"ok", true}}},
        {R"({"id":7,"cmd":"list_words"})", {{"id", 7}, {"ok", true}, {"words", {"quillmore", "\u00e9cole"}}}},
        {R"({"id":8,"cmd":"remove_word","word":"absent"})", {{"id", 8}, {"ok", true}, {"removed", false}}},
        {R"({"id":9,"cmd":"remove_word"})", {{"error", "missing word"}, {"id", 9}, {"ok", false}}},
        {R"({"id":10,"cmd":"remove_word","word":" "})", {{"error", "missing word"}, {"id", 10}, {"ok", false}}},
        {R"({"id":11,"cmd":"remove_word","word":" QUILLMORE "})", {{"id", 11}, {"ok", true}, {"removed", true}}},
        {R"({"id":12,"cmd":"list_words"})", {{"id", 12}, {"ok", true}, {"words", {"\u00e9cole"}}}},
    };
    TempDir dir;
    EngineProcess engine(options({"--db", dir.file("q.sqlite")}));
    engine.expect_ready();
    expect_replies(engine, cases);
    // A word is at most 100 characters, however many bytes they take; a longer one is not stored.
    const auto add = [&](std::string word) {
        // The spaces around the word show that the limit applies after trimming: the longest word
        // is sent as 103 characters and still accepted.
        return engine.request(json{{"id", 13}, {"cmd", "add_word"}, {"word", "  " + word + " "}}.dump());
    };
    std::string longest;
    for (int i = 0; i < 100; ++i) longest += "\u00e9";
    const json too_long = {{"error", "word: longer than 100 characters"}, {"id", 13}, {"ok", false}};
    EXPECT_EQ(add(longest), (json{{"id", 13}, {"ok", true}}));
    EXPECT_EQ(add(longest + "a"), too_long);
    EXPECT_EQ(add(std::string(1'000'000, 'a')), too_long);
    EXPECT_EQ(engine.request(R"({"id":14,"cmd":"list_words"})")["words"], (json{"\u00e9cole", longest}));
}

// The word reaches the store trimmed and the checker lower-cased, so no letter case of it is flagged.
TEST(Commands, AnAddedWordIsTrimmedAndLeavesTheSpellingCheck) {
    TempDir dir;
    EngineProcess engine(options({"--db", dir.file("q.sqlite")}));
    engine.expect_ready();
    // Counts the issues of kind spelling and ignores the rest, so another rule that finds
    // something in these texts does not upset the numbers.
    auto spelling_issues = [&engine](const char* text) {
        json reply = engine.request(json{{"id", 2}, {"cmd", "check_fast"}, {"text", text}}.dump());
        size_t n = 0;
        for (const json& issue : reply["issues"]) n += issue["kind"] == "spelling";
        return n;
    };
    // The word must be flagged first, or the zero after adding it would prove nothing.
    EXPECT_EQ(spelling_issues("Qwzx works."), 1u);
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"add_word","word":"  QWZX\t"})"), (json{{"id", 1}, {"ok", true}}));
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"list_words"})")["words"], json({"qwzx"}));
    EXPECT_EQ(spelling_issues("Qwzx works, qwzx and QWZX."), 0u);
    // Removing it takes effect in the running engine: the next check flags the word again without
    // a restart.
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"remove_word","word":" Qwzx "})")["removed"], true);
    EXPECT_EQ(spelling_issues("Qwzx works."), 1u);
}

// An answer that cannot be the learner's is refused, naming the field, and nothing is stored:
// an empty category once made a practice item of skill "".
TEST(Commands, FeedbackThatCannotBeAnAnswerIsRefused) {
    TempDir dir;
    EngineProcess engine(options({"--db", dir.file("q.sqlite")}));
    engine.expect_ready();
    // Each refused row has one fault in an otherwise valid record, so the error can be tied to its
    // field. Values are compared exactly: "Grammar" with a capital is no kind.
    const Exchange cases[] = {
        {R"({"id":1,"cmd":"feedback","feedback":["","grammar","rules","he go","he goes","","accepted"]})",
         {{"error", "feedback.category: must not be empty"}, {"id", 1}, {"ok", false}}},
        {R"({"id":2,"cmd":"feedback","feedback":["grammar","grammar","rules","","he goes","","accepted"]})",
         {{"error", "feedback.original: must not be empty"}, {"id", 2}, {"ok", false}}},
        {R"({"id":3,"cmd":"feedback","feedback":["grammar","grammar","rules","he go","he goes","",""]})",
         {{"error", "feedback.outcome: must not be empty"}, {"id", 3}, {"ok", false}}},
        {R"({"id":4,"cmd":"feedback","feedback":["grammar","grammar","rules","he go","he goes","","zzz"]})",
         {{"error",
           "feedback.outcome: expected one of accepted, dismissed, acknowledged, never, added_word, got string \"zzz\""},
          {"id", 4},
          {"ok", false}}},
        // The engine's own outcomes are not the app's to send.
        {R"({"id":5,"cmd":"feedback","feedback":["grammar","grammar","rules","he go","he goes","","chained"]})",
         {{"error",
           "feedback.outcome: expected one of accepted, dismissed, acknowledged, never, added_word, got string "
           "\"chained\""},
          {"id", 5},
          {"ok", false}}},
        // A kind or source that no issue has.
        {R"({"id":8,"cmd":"feedback","feedback":["grammar","Grammar","rules","he go","he goes","","accepted"]})",
         {{"error", "feedback.kind: expected one of grammar, spelling, style, logic, got string \"Grammar\""},
          {"id", 8},
          {"ok", false}}},
        {R"({"id":9,"cmd":"feedback","feedback":["grammar","grammar","me","he go","he goes","","accepted"]})",
         {{"error", "feedback.source: expected one of rules, llm, got string \"me\""}, {"id", 9}, {"ok", false}}},
        // A replacement, kind and source may be empty: a finding without a suggestion.
        {R"({"id":6,"cmd":"feedback","feedback":["grammar","","","he go","","","dismissed"]})", {{"id", 6}, {"ok", true}}},
    };
    expect_replies(engine, cases);
    // The one row answered ok is the one counted; the refused rows added nothing to the total.
    EXPECT_EQ(engine.request(R"({"id":7,"cmd":"stats"})")["stats"]["total"], 1);
}

// check_fast takes at most 200,000 UTF-16 units: past that a check's time, its reply and the
// memory it holds are more than one request may cost. Units, not characters, are counted.
TEST(Commands, CheckFastRefusesTextOverItsLimit) {
    EngineProcess engine(options());
    engine.expect_ready();
    // Drops "us", which varies from run to run, so the rest can be compared whole. A refusal has
    // no such field, and erasing an absent key does nothing.
    const auto check = [&](const std::string& text) {
        json reply = engine.request(json{{"id", 1}, {"cmd", "check_fast"}, {"text", text}}.dump());
        reply.erase("us");
        return reply;
    };
    const json refused = {{"error", "text too long: 200001 UTF-16 units, check_fast takes at most 200000"},
                          {"id", 1},
                          {"ok", false}};
    EXPECT_EQ(check(std::string(200'001, ' ')), refused);
    // 199,999 spaces and two letters of one unit each are 200,001 units but 200,003 bytes; the
    // number in the error tells which was counted.
    EXPECT_EQ(check(std::string(199'999, ' ') + "\u00e9\u00e9"), refused) << "units, not bytes";
    // 199,999 + 2 is 200,001 units, though the text has just 200,000 characters.
    EXPECT_EQ(check(std::string(199'999, ' ') + "😀"), refused) << "a character outside the BMP counts two";
    // 199,998 + 2 is 200,000, exactly the limit, which is still accepted.
    EXPECT_EQ(check(std::string(199'998, ' ') + "😀"), (json{{"id", 1}, {"issues", json::array()}, {"ok", true}}));
    EXPECT_EQ(check(std::string(200'000, ' ')), (json{{"id", 1}, {"issues", json::array()}, {"ok", true}}));
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"ping"})"), (json{{"id", 2}, {"ok", true}}));
}

// A missing text is checked as an empty one, not refused. The last line shows that check_fast also
// lets pass a "tone" that is not a text.
TEST(Commands, CheckFastOfNoTextOrACleanOneFindsNothing) {
    EngineProcess engine(options());
    engine.expect_ready();
    for (const char* line : {R"({"id":4,"cmd":"check_fast"})", R"({"id":4,"cmd":"check_fast","text":""})",
                             R"({"id":4,"cmd":"check_fast","text":" \n\t "})",
                             R"({"id":4,"cmd":"check_fast","text":"He goes to school.","tone":7})"}) {
        json reply = engine.request(line);
        // An assertion, because reading the number on the next line would throw if the field were
        // absent or of another type.
        ASSERT_TRUE(reply["us"].is_number_unsigned()) << reply;
        EXPECT_LT(reply["us"].get<std::uint64_t>(), 1'000'000u);
        reply.erase("us");
        EXPECT_EQ(reply, (json{{"id", 4}, {"issues", json::array()}, {"ok", true}}));
    }
}

TEST(Commands, ForgetSentencesDeletesExamples) {
    TempDir dir;
    EngineProcess engine(options({"--db", dir.file("q.sqlite")}));
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"forget_sentences"})"), (json{{"deleted", 0}, {"id", 1}, {"ok", true}}));
    // The same mistake in two different sentences gives two examples of one practice item, hence 2
    // deleted below but 1 due.
    for (const char* before : {"One ", "Two "}) {
        engine.request(std::string(R"({"id":2,"cmd":"feedback","feedback":{"category":"grammar","kind":"grammar","source":"rules","original":"go","replacement":"goes","outcome":"accepted","before":")") +
                       before + R"(","after":" home."}})");
    }
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"forget_sentences"})"), (json{{"deleted", 2}, {"id", 3}, {"ok", true}}));
    // The mistakes themselves stay.
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"status"})")["due"], 1);
}

TEST(Commands, ModelCommandsWithoutAWorkerOrForLaterSubsystems) {
    // Without a model check_deep still succeeds, with no issues and the reason in "llm", while
    // generate fails, having no text to give.
    const Exchange cases[] = {
        {R"({"id":1,"cmd":"check_deep","text":"x","tone":"casual"})",
         {{"id", 1}, {"issues", json::array()}, {"llm", "no model configured"}, {"ok", true}}},
        {R"({"id":2,"cmd":"generate","text":"x","max_tokens":5000,"long":true,"system":"s","grammar":"root ::= \"a\""})",
         {{"error", "local model unavailable: no model configured"}, {"id", 2}, {"ok", false}}},
    };
    EngineProcess engine(options());
    engine.expect_ready();
    expect_replies(engine, cases);
}

// The store's own failures come back as the database's text.
TEST(Commands, StoreFailuresAreReported) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    EngineProcess engine(options({"--db", db}));
    // Ready comes first, so that the tables exist when the second connection drops them under the
    // running engine.
    engine.expect_ready();
    {
        RawDb raw(db);
        for (const char* table : {"events", "user_words", "examples"}) raw.exec(std::string("DROP TABLE ") + table);
    }
    // The two feedback_chain rows fail to store yet still report what they worked out from the
    // sentences: "teh cat" to "the cat" is a mistake with its pair of words, and equal sentences
    // are unchanged. Stats and profile read the same events table that feedback writes.
    const Exchange cases[] = {
        {R"({"id":1,"cmd":"feedback","feedback":["spelling","spelling","rules","teh","the","","accepted"]})",
         {{"error", "no such table: events"}, {"id", 1}, {"ok", false}}},
        {R"({"id":1,"cmd":"feedback_chain","fixes":[["spelling","spelling","rules","teh","the","","accepted"]],"before":"teh cat","after":"the cat"})",
         {{"error", "no such table: events"}, {"id", 1}, {"ok", false}, {"original", "teh"}, {"replacement", "the"},
          {"result", "mistake"}}},
        {R"({"id":1,"cmd":"feedback_chain","fixes":[["spelling","spelling","rules","teh","the","","accepted"]],"before":"the cat","after":"the cat"})",
         {{"error", "no such table: events"}, {"id", 1}, {"ok", false}, {"result", "unchanged"}}},
        {R"({"id":2,"cmd":"stats"})", {{"error", "no such table: events"}, {"id", 2}, {"ok", false}}},
        {R"({"id":3,"cmd":"profile"})", {{"error", "no such table: events"}, {"id", 3}, {"ok", false}}},
        {R"({"id":4,"cmd":"add_word","word":"x"})", {{"error", "no such table: user_words"}, {"id", 4}, {"ok", false}}},
        {R"({"id":5,"cmd":"list_words"})", {{"error", "no such table: user_words"}, {"id", 5}, {"ok", false}}},
        {R"({"id":6,"cmd":"remove_word","word":"x"})", {{"error", "no such table: user_words"}, {"id", 6}, {"ok", false}}},
        {R"({"id":7,"cmd":"forget_sentences"})", {{"error", "no such table: examples"}, {"id", 7}, {"ok", false}}},
        // The status command never fails: its counters fall back to nothing.
        {R"({"id":8,"cmd":"status"})",
         {{"due", 0}, {"id", 8}, {"last_practice", nullptr}, {"llm", "no model configured"}, {"model", nullptr},
          {"ok", true}, {"practiced_today", false}, {"store", {{"persistent", true}}}, {"streak_days", 0}}},
    };
    expect_replies(engine, cases);
}

TEST(Commands, EverythingRecordedSurvivesARestart) {
    TempDir dir;
    const std::string db = dir.file("data/quillmore.sqlite");
    {
        EngineProcess engine(options({"--db", db}));
        engine.expect_ready();
        // One accepted grammar answer is enough to be due after the restart, unlike the spelling
        // slip above that needed a second sighting.
        engine.request(R"({"id":1,"cmd":"feedback","feedback":["grammar","grammar","rules","he go","he goes","m","accepted"]})");
        engine.request(R"({"id":2,"cmd":"add_word","word":"Lexoran"})");
        engine.request(R"({"id":3,"cmd":"shutdown"})");
        // Waits for the first process to end, and cleanly, before another opens the same file;
        // what the second one reports must then come from disk.
        EXPECT_EQ(engine.wait_exit(), 0);
    }
    EngineProcess engine(options({"--db", db}));
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"stats"})")["stats"]["total"], 1);
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"status"})")["due"], 1);
    // The word was added as "Lexoran" and comes back in lower case, the form that was stored.
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"list_words"})")["words"], json({"lexoran"}));
}

}  // namespace
}  // namespace quillmore_engine::testing
