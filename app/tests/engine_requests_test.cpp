// The typed engine requests: the fields each sends and how each reads its reply, against the
// scripted stand-in engine.
#include "support/EngineHarness.h"

#include "base/Log.h"
#include "engine/NoModel.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

class Requests : public EngineHarness {
protected:
    // Lines appended to app.log since the test began.
    QStringList newLogLines() {
        // Lines not yet written out would be missed by the read below, and a test expecting no new
        // lines could then pass wrongly.
        Log::flush();
        const QStringList all = readLines(Log::directory() + "/app.log");
        // logStart counts the lines to skip: with 10 at the mark and 12 now, the last two are
        // returned. With nothing added the list is empty.
        return all.mid(logStart);
    }
    // Call this before the request whose log lines matter. Calling it again drops the earlier
    // lines from view, though they stay in the file.
    void markLog() {
        Log::flush();
        logStart = static_cast<int>(readLines(Log::directory() + "/app.log").size());
    }
    // While this is zero, newLogLines returns the whole log.
    int logStart = 0;
};

// One complete finding, spliced into scripted replies and also decoded directly. Its range from 0
// to 3 covers the three letters of "teh".
const char* kIssueJson = R"({"start":0,"end":3,"original":"teh","suggestions":["the"],"kind":"spelling",
    "category":"spelling","message":"m","source":"rules","severity":"error"})";

}  // namespace

// The level goes with every one of the six commands, while the native language is left out until
// it has been set.
TEST_F(Requests, LearnerFieldsGoWithTheSixLearnerCommands) {
    startReady();
    // Sends the six commands, waits for all the answers and returns the six requests as parsed
    // objects. It is run once before and once after the settings change.
    const auto sendAll = [&] {
        int answered = 0;
        // The callbacks differ in their parameters, as lesson and chatTurn hand over two values
        // and the others one. A variadic lambda fits them all, because only the number of answers
        // matters here.
        const auto count = [&](auto&&...) { ++answered; };
        client->checkDeep("text", std::nullopt, count);
        client->practiceSession(10, std::nullopt, count);
        client->lesson("articles", false, count);
        client->meaning("word", "", false, "", count);
        client->rewrite("text", RewriteStyle::natural, "slack", std::nullopt, count);
        client->chatTurn("interview", {}, "answer", 1, 6, count);
        // ASSERT_TRUE would not compile here: it returns without a value, and this lambda returns
        // a list.
        EXPECT_TRUE(waitUntil([&] { return answered == 6; }));
        QList<QJsonObject> sent;
        // Read only after six answers, so that the last six recorded requests are the ones just
        // sent.
        for (const QString& line : lastRequests(6))
            sent.append(QJsonDocument::fromJson(line.toUtf8()).object());
        return sent;
    };
    // No setting has been touched yet, so B1 is the level in force by default.
    for (const QJsonObject& request : sendAll()) {
        EXPECT_EQ(request.value("level").toString(), "B1") << request.value("cmd").toString().toStdString();
        EXPECT_FALSE(request.contains("native_language")) << request.value("cmd").toString().toStdString();
    }
    // Changed while the engine is running: the next requests must carry the new values without a
    // restart.
    settings->setNativeLanguage("Polish");
    settings->setLevel("C1");
    for (const QJsonObject& request : sendAll()) {
        EXPECT_EQ(request.value("level").toString(), "C1");
        EXPECT_EQ(request.value("native_language").toString(), "Polish");
    }
}

// checkFast hands over a plain list, so an engine that is not running, an unreadable reply and a
// text without mistakes all look the same to the caller.
TEST_F(Requests, CheckFastReadsIssuesOrNothing) {
    // Starts with one element so that an empty list afterwards proves the callback ran.
    QList<Issue> offline{Issue{}};
    // There is no wait, so the callback has to run before checkFast returns.
    client->checkFast("teh", std::nullopt, [&](QList<Issue> issues) { offline = issues; });
    EXPECT_TRUE(offline.isEmpty()) << "answered at once while no engine runs";

    startReady();
    replies((std::string(R"({"check_fast":{"ok":true,"issues":[)") + kIssueJson + "]}}").c_str());
    // The optional tells "not answered yet" from an answer with an empty list.
    std::optional<QList<Issue>> got;
    client->checkFast("teh", QString("casual"), [&](QList<Issue> issues) { got = issues; });
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), 1);
    EXPECT_EQ(got->first().original, "teh");
    EXPECT_EQ(lastRequest().value("tone").toString(), "casual");

    // The second finding has a start and nothing else. Although the first is complete, the caller
    // gets none of the two rather than one.
    replies((std::string(R"({"check_fast":{"ok":true,"issues":[)") + kIssueJson + R"(,{"start":1}]}})").c_str());
    got.reset();
    client->checkFast("teh", std::nullopt, [&](QList<Issue> issues) { got = issues; });
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->isEmpty()) << "one bad finding hides all";
    // Without a tone the field is left out of the request altogether.
    EXPECT_FALSE(lastRequest().contains("tone"));
}

// The findings of one deep check carry equal timing notes, which combine the client's own
// measurement with the time the engine reports.
TEST_F(Requests, CheckDeepAttachesOneTimingNote) {
    startReady();
    markLog();
    replies((std::string(R"({"check_deep":{"ok":true,"ms":42,"issues":[)") + kIssueJson + "," + kIssueJson + "]}}").c_str());
    // The outer optional says whether the callback has run, the inner one whether the check gave a
    // list. The same nesting is used in the tests below.
    std::optional<std::optional<QList<Issue>>> got;
    client->checkDeep("teh cat", QString("spoken"), [&](auto issues) { got = issues; });
    // The clock moves after sending and before the answer is taken in. The client therefore
    // measures 250 ms in total, while the 42 ms come from the reply's "ms" field.
    time.advance(250);
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(got->has_value());
    const QList<Issue>& issues = **got;
    ASSERT_EQ(issues.size(), 2);
    ASSERT_TRUE(issues[0].diag);
    EXPECT_EQ(issues[0].diag, issues[1].diag);
    EXPECT_EQ(issues[0].diag->totalMs, 250);
    EXPECT_EQ(issues[0].diag->modelMs, 42);
    EXPECT_FALSE(issues[0].diag->cached);
    EXPECT_EQ(issues[0].diag->snippet, "teh cat");
    // The clock now stands 250 ms past the sending, so this holds only if the note is stamped when
    // the answer arrives.
    EXPECT_EQ(issues[0].diag->checkedAt, time.now());
    EXPECT_EQ(lastRequest().value("tone").toString(), "spoken");
    // "teh cat" has 7 characters. The line gives the length, not the text, and the closing $ makes
    // sure nothing follows the timings.
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" deep check: 7 chars, total 250 ms, model 42 ms$")).size(), 1);
}

// Three replies that a caller must tell apart: a cached one still gives a list, a superseded one
// gives none and logs nothing, and a failed one gives none but logs the engine's error.
TEST_F(Requests, CheckDeepCachedSupersededAndFailed) {
    startReady();
    markLog();
    replies(R"({"check_deep":{"ok":true,"cached":true,"issues":[]}})");
    std::optional<std::optional<QList<Issue>>> cached;
    client->checkDeep("abc", std::nullopt, [&](auto issues) { cached = issues; });
    ASSERT_TRUE(waitUntil([&] { return cached.has_value(); }));
    EXPECT_TRUE(cached->has_value());
    // The clock is not moved in this test, so the total is 0, and the word "cached" takes the
    // place of the model's time.
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" deep check: 3 chars, total 0 ms, model cached$")).size(), 1);

    // Without a new mark, the line of the cached check would still be counted and the log could
    // not be empty below.
    markLog();
    replies(R"({"check_deep":{"ok":true,"superseded":true,"issues":[]}})");
    std::optional<std::optional<QList<Issue>>> superseded;
    client->checkDeep("abc", std::nullopt, [&](auto issues) { superseded = issues; });
    ASSERT_TRUE(waitUntil([&] { return superseded.has_value(); }));
    EXPECT_FALSE(superseded->has_value());
    EXPECT_TRUE(newLogLines().isEmpty());

    // The superseded check left the log empty, so the mark set before it still serves here.
    replies(R"({"check_deep":{"ok":false,"error":"llm worker stopped"}})");
    std::optional<std::optional<QList<Issue>>> failed;
    client->checkDeep("abc", std::nullopt, [&](auto issues) { failed = issues; });
    ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
    EXPECT_FALSE(failed->has_value());
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" deep check error: llm worker stopped$")).size(), 1);
}

// deepCheck tells more than checkDeep: besides the optional list it says whether the model stands
// behind the answer. In the "no model" case the list is present and empty but byModel is false, so
// the empty list must not be taken as the model's approval. A cached answer counts as the model's.
TEST_F(Requests, ADeepCheckSaysWhetherTheModelReadTheText) {
    startReady();
    const struct {
        const char* name;
        const char* reply;
        bool answered, byModel;
    } cases[] = {
        {"read", R"({"check_deep":{"ok":true,"ms":5,"issues":[]}})", true, true},
        {"cached", R"({"check_deep":{"ok":true,"cached":true,"issues":[]}})", true, true},
        {"no model", R"({"check_deep":{"ok":true,"issues":[],"llm":"no model configured"}})", true, false},
        {"superseded", R"({"check_deep":{"ok":true,"superseded":true,"issues":[]}})", false, false},
        {"failed", R"({"check_deep":{"ok":false,"error":"llm worker stopped"}})", false, false},
    };
    for (const auto& c : cases) {
        replies(c.reply);
        std::optional<EngineClient::DeepCheck> got;
        client->deepCheck("abc", std::nullopt, [&](EngineClient::DeepCheck answer) { got = answer; });
        // ASSERT ends the test when no answer comes, because the lines below read through the
        // optional.
        ASSERT_TRUE(waitUntil([&] { return got.has_value(); })) << c.name;
        EXPECT_EQ(got->issues.has_value(), c.answered) << c.name;
        EXPECT_EQ(got->byModel, c.byModel) << c.name;
    }
}

// A cached answer took no model time now, so modelMs must be absent rather than 0.
TEST_F(Requests, CachedNoteHasNoModelTime) {
    startReady();
    replies((std::string(R"({"check_deep":{"ok":true,"cached":true,"issues":[)") + kIssueJson + "]}}").c_str());
    std::optional<QList<Issue>> got;
    // A failed check becomes an empty list here, which the size check below then catches.
    client->checkDeep("teh", std::nullopt, [&](auto issues) { got = issues.value_or(QList<Issue>{}); });
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), 1);
    EXPECT_TRUE(got->first().diag->cached);
    EXPECT_FALSE(got->first().diag->modelMs);
}

// Status, practice status and due count are three readings of the same status command, each with
// its own default for what is absent.
TEST_F(Requests, StatusReadsWithDefaults) {
    // No engine runs yet and nothing is waited for, so the default must arrive before status
    // returns.
    std::optional<EngineStatus> offline;
    client->status([&](EngineStatus s) { offline = s; });
    EXPECT_EQ(offline, (EngineStatus{"unknown", std::nullopt, std::nullopt}));

    startReady();
    // This one reply serves the three calls below. Its due value of 3 comes back both in the
    // practice status and as the due count.
    replies(R"({"status":{"ok":true,"llm":"no model configured","due":3,"streak_days":2,"practiced_today":true,
                          "store":{"persistent":false,"reason":"the database cannot be opened: disk I/O error"}}})");
    QString llm;
    std::optional<QString> unsaved;
    std::optional<PracticeStatus> practice;
    // Marks "not answered": any real count, 0 included, ends the wait below.
    qint64 due = -1;
    client->status([&](EngineStatus v) {
        llm = v.llm;
        unsaved = v.unsavedBecause;
    });
    client->practiceStatus([&](auto v) { practice = v; });
    client->practiceDue([&](qint64 v) { due = v; });
    // Waits for the last of the three calls only. The values of the first two are checked
    // afterwards, which relies on answers coming in the order of the requests.
    ASSERT_TRUE(waitUntil([&] { return due >= 0; }));
    EXPECT_EQ(llm, "no model configured");
    EXPECT_EQ(unsaved, "the database cannot be opened: disk I/O error");
    EXPECT_EQ(practice, (PracticeStatus{3, 2, true}));
    EXPECT_EQ(due, 3);
    const QStringList sent = readLines(files.filePath("requests"));
    // Three requests were sent, so the second from the end is that of practiceStatus, which must
    // also carry the local time offset.
    const QJsonObject statusWithOffset = QJsonDocument::fromJson(sent.value(sent.size() - 2).toUtf8()).object();
    // Qt gives this offset in seconds, for example 3600 for one hour ahead of UTC.
    EXPECT_EQ(statusWithOffset.value("utc_offset").toInteger(), time.now().offsetFromUtc());

    std::optional<EngineStatus> reset;
    // The store saves again but was started afresh: unsavedBecause must be absent, and the reset
    // keeps both the name of the old file and the reason.
    replies(R"({"status":{"ok":true,"llm":"ready","store":{"persistent":true,
                          "reset":{"kept_as":"/d/q.sqlite.broken-20261229-101500","reason":"file is not a database"}}}})");
    client->status([&](EngineStatus v) { reset = v; });
    ASSERT_TRUE(waitUntil([&] { return reset.has_value(); }));
    EXPECT_EQ(reset, (EngineStatus{"ready", std::nullopt, StoreReset{"/d/q.sqlite.broken-20261229-101500",
                                                                     "file is not a database"}}));

    // A value of the wrong type reads like a missing one: the status is still delivered, with
    // zeros and false.
    replies(R"({"status":{"ok":true,"due":"many"}})");
    practice.reset();
    client->practiceStatus([&](auto v) { practice = v; });
    ASSERT_TRUE(waitUntil([&] { return practice.has_value(); }));
    EXPECT_EQ(practice, (PracticeStatus{0, 0, false}));

    // Numbers that are no 64-bit whole number read as absent, never as some other count.
    const struct {
        const char* reply;
        PracticeStatus status;
    } numbers[] = {
        {R"({"status":{"ok":true,"due":1e30,"streak_days":-1e300}})", {0, 0, false}},
        {R"({"status":{"ok":true,"due":2.5,"streak_days":4}})", {0, 4, false}},
        {R"({"status":{"ok":true,"due":4294967296,"streak_days":0}})", {4294967296, 0, false}},
    };
    // Each field is judged by itself: 2.5 gives 0 for due while the 4 beside it is kept.
    // 4294967296 is 2 to the power of 32, so it would be lost if a count passed through 32 bits.
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.reply);
        replies(c.reply);
        // A value left from the previous round would end the wait at once and be compared in place
        // of the new one.
        practice.reset();
        client->practiceStatus([&](auto v) { practice = v; });
        ASSERT_TRUE(waitUntil([&] { return practice.has_value(); }));
        EXPECT_EQ(practice, c.status);
    }
}

// An unreadable list reaches the caller as an empty session and leaves a decoding line in the log,
// whereas a request that failed gives no list at all.
TEST_F(Requests, PracticeSessionDistinguishesFailureFromAnUnreadableList) {
    startReady();
    markLog();
    // This exercise has an id and no other field, which is not enough to decode it.
    replies(R"({"practice_session":{"ok":true,"exercises":[{"id":"e1"}]}})");
    std::optional<std::optional<QList<Exercise>>> unreadable;
    client->practiceSession(12, QString("articles"), [&](auto v) { unreadable = v; });
    ASSERT_TRUE(waitUntil([&] { return unreadable.has_value(); }));
    ASSERT_TRUE(unreadable->has_value());
    EXPECT_TRUE((*unreadable)->isEmpty());
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" decode Array<Exercise> failed: ")).size(), 1);
    EXPECT_EQ(lastRequest().value("limit"), 12);
    EXPECT_EQ(lastRequest().value("skill").toString(), "articles");

    replies(R"({"practice_session":{"ok":false,"error":"db"}})");
    std::optional<std::optional<QList<Exercise>>> failed;
    client->practiceSession(10, std::nullopt, [&](auto v) { failed = v; });
    ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }));
    EXPECT_FALSE(failed->has_value());
    EXPECT_FALSE(lastRequest().contains("skill"));
}

// Four commands that each give one record, covering a record that decodes, one that does not, one
// that holds only zeros and empty lists, and a failed request.
TEST_F(Requests, RecordsDecodeOrGiveNone) {
    startReady();
    markLog();
    replies(R"({"practice_preview":{"ok":true,"mix":{"total":2,"minutes":1,"skills":[],"reason":"r"}},
                "practice_answer":{"ok":true,"grade":{"correct":true,"note":"n","expected":"e"}},
                "stats":{"ok":true,"stats":{"total":0,"by_category":[],"recent":[]}},
                "profile":{"ok":false,"error":"db"}})");
    std::optional<std::optional<PracticeMix>> mix;
    std::optional<std::optional<Grade>> grade;
    std::optional<std::optional<Stats>> stats;
    std::optional<std::optional<Profile>> profile;
    client->practicePreview(10, [&](auto v) { mix = v; });
    // The request names the exercise by its id, so no other member is filled in.
    client->practiceAnswer(Exercise{.id = "e7"}, "went", [&](auto v) { grade = v; });
    client->stats([&](auto v) { stats = v; });
    client->profile([&](auto v) { profile = v; });
    ASSERT_TRUE(waitUntil([&] { return mix && grade && stats && profile; }));
    EXPECT_EQ(mix->value().total, 2);
    // The reply says ok, but this grade cannot be decoded. The caller gets none, and only the log
    // tells this from the failed profile.
    EXPECT_FALSE(grade->has_value());
    EXPECT_TRUE(stats->has_value());
    EXPECT_FALSE(profile->has_value());
    const QStringList log = newLogLines();
    EXPECT_EQ(log.filter(QRegularExpression(" decode Grade failed: ")).size(), 1);
    EXPECT_TRUE(log.filter("decode Profile").isEmpty()) << "a missing member is no decoding failure";
    const QStringList sent = readLines(files.filePath("requests"));
    // The requests went out as preview, answer, stats and profile, so the answer is third from the
    // end.
    const QJsonObject answer = QJsonDocument::fromJson(sent.value(sent.size() - 3).toUtf8()).object();
    EXPECT_EQ(answer.value("exercise_id").toString(), "e7");
    EXPECT_EQ(answer.value("answer").toString(), "went");
}

// Each call ends in one outcome that is either done or failed. A failure carries the sentence for
// the user, while the engine's text goes to the log.
TEST_F(Requests, RewriteOutcomes) {
    startReady();
    // Scripts one reply, sends a fixed rewrite and returns its outcome. If no answer comes it
    // returns RewriteLoading, which equals none of the expected outcomes.
    const auto rewriteWith = [&](const char* reply) {
        replies(reply);
        std::optional<RewriteOutcome> outcome;
        client->rewrite("I has a cat", RewriteStyle::formal, "slack", std::nullopt, [&](RewriteOutcome o) { outcome = o; });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(RewriteLoading{});
    };
    EXPECT_EQ(rewriteWith(R"({"rewrite":{"ok":true,"text":"I have a cat.","ms":12}})"),
              RewriteOutcome(RewriteDone{"I have a cat.", 12, false}));
    EXPECT_EQ(lastRequest().value("style").toString(), "formal");
    // The call gave no tone, so the one that belongs to "slack" is sent.
    EXPECT_EQ(lastRequest().value("tone").toString(), "casual") << "the application's tone";
    EXPECT_EQ(lastRequest().value("app").toString(), "slack");
    EXPECT_EQ(rewriteWith(R"({"rewrite":{"ok":false,"error":"local model unavailable: loading"}})"),
              RewriteOutcome(RewriteFailed{"The AI model is loading. This takes a moment."}));
    EXPECT_EQ(rewriteWith(R"({"rewrite":{"ok":false,"error":"Select some text to rewrite first."}})"),
              RewriteOutcome(RewriteFailed{"Select some text to rewrite first."}));
    // The engine reports success but sends no text. That counts as a failure, with a fixed
    // sentence because there is no error to translate.
    EXPECT_EQ(rewriteWith(R"({"rewrite":{"ok":true}})"), RewriteOutcome(RewriteFailed{"The rewrite failed."}));
    // The engine's diagnostics reach the log only.
    markLog();
    // The raw string needs the delimiter x because the error ends in a bracket followed by a
    // quote, which would close a plain one.
    EXPECT_EQ(rewriteWith(R"x({"rewrite":{"ok":false,"error":"prompt too long (4100 tokens)"}})x"),
              RewriteOutcome(RewriteFailed{"This text is too long for the AI model. Try a shorter selection."}));
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" rewrite \\(formal\\) failed: prompt too long \\(4100 tokens\\)$")).size(),
              1);

    // Storing a tone for the application changes what the next rewrite sends when it names none
    // itself.
    settings->setTone(Tone::formal, "slack");
    rewriteWith(R"({"rewrite":{"ok":true,"text":"x"}})");
    EXPECT_EQ(lastRequest().value("tone").toString(), "formal");
    std::optional<RewriteOutcome> given;
    // A tone passed with the call wins over the stored one: "spoken" is sent although "formal" is
    // set for this application.
    client->rewrite("x", RewriteStyle::shorter, "slack", QString("spoken"), [&](RewriteOutcome o) { given = o; });
    ASSERT_TRUE(waitUntil([&] { return given.has_value(); }));
    EXPECT_EQ(lastRequest().value("tone").toString(), "spoken");
}

// lesson and chatTurn hand over a result and an error text side by side. The failures here give no
// result and one sentence, whether the engine reported an error or sent a reply that lacks what
// was asked for.
TEST_F(Requests, LessonAndChatErrorTexts) {
    startReady();
    markLog();
    std::optional<std::optional<QString>> lessonError;
    // A lesson with a category alone cannot be decoded. It gets its own sentence and a log line,
    // unlike the reply below that has no lesson in it.
    replies(R"({"lesson":{"ok":true,"lesson":{"category":"articles"}}})");
    client->lesson("articles", true, [&](auto, auto error) { lessonError = error; });
    ASSERT_TRUE(waitUntil([&] { return lessonError.has_value(); }));
    EXPECT_EQ(*lessonError, "Couldn't read the lesson.");
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" decode lesson failed: ")).size(), 1);
    EXPECT_EQ(lastRequest().value("fresh"), true);

    const std::pair<const char*, QString> failures[] = {
        {R"({"lesson":{"ok":false,"error":"local model unavailable: no model configured"}})", nomodel::kMessage},
        {R"({"lesson":{"ok":true}})", "The engine didn't answer."},
    };
    for (auto [reply, expected] : failures) {
        replies(reply);
        // Clears the previous error, or the wait would end before the new reply is read.
        lessonError.reset();
        client->lesson("articles", false, [&](auto lesson, auto error) {
            EXPECT_FALSE(lesson);
            lessonError = error;
        });
        ASSERT_TRUE(waitUntil([&] { return lessonError.has_value(); }));
        EXPECT_EQ(*lessonError, expected);
    }

    replies(R"({"chat_turn":{"ok":true,"reply":"Tell me more.","better":"","unchanged":true,"natural":7,
                "clear":8,"complete":6,"tip":"t","praise":"p"}})");
    std::optional<ChatCoaching> coaching;
    // A flag of its own is needed because coaching may be absent in an answer, so it cannot show
    // that the callback ran.
    bool answered = false;
    client->chatTurn("interview", {{"ai", "Hello"}, {"me", "Hi"}}, "I am fine", 2, 6, [&](auto c, auto error) {
        coaching = c;
        EXPECT_FALSE(error);
        answered = true;
    });
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    ASSERT_TRUE(coaching);
    EXPECT_EQ(coaching->natural, 7);
    // Each pair of the history is sent as an object with role and text, in the order given: index
    // 1 is the second turn.
    EXPECT_EQ(lastRequest().value("history").toArray().at(1).toObject(), (QJsonObject{{"role", "me"}, {"text", "Hi"}}));
    EXPECT_EQ(lastRequest().value("turns"), 6);

    // The last reply says ok but holds only "reply", so it is not accepted as coaching and reads
    // like one without an answer.
    const std::pair<const char*, const char*> chatFailures[] = {
        {R"({"chat_turn":{"ok":false,"error":"local model unavailable: loading"}})",
         "The AI model is loading. This takes a moment."},
        {R"({"chat_turn":{"ok":false}})", "The engine didn't answer."},
        {R"({"chat_turn":{"ok":true,"reply":"r"}})", "The engine didn't answer."},
    };
    for (auto [reply, expected] : chatFailures) {
        replies(reply);
        std::optional<QString> chatError;
        client->chatTurn("x", {}, "a", 1, 6, [&](auto c, auto error) {
            EXPECT_FALSE(c);
            chatError = error;
        });
        // Waits for an actual error text: a callback that handed over none would leave this empty
        // and fail here.
        ASSERT_TRUE(waitUntil([&] { return chatError.has_value(); })) << reply;
        EXPECT_EQ(*chatError, expected);
    }
}

// The engine is never started here. Both callbacks have to run before the calls return, with the
// sentence used for an engine that is down.
TEST_F(Requests, OfflineErrorTextsOfChatAndLesson) {
    std::optional<QString> chatError, lessonError;
    client->chatTurn("x", {}, "a", 1, 6, [&](auto, auto error) { chatError = error; });
    client->lesson("x", false, [&](auto, auto error) { lessonError = error; });
    EXPECT_EQ(chatError, "The checker isn't running right now. Try again in a moment.");
    EXPECT_EQ(lessonError, "The checker isn't running right now. Try again in a moment.");
}

// meaning passes on the reply object as it came, failed or not, so its callers look at the fields
// themselves. The log line gives the length and the time.
TEST_F(Requests, MeaningLogsAndHandsTheWholeReply) {
    startReady();
    markLog();
    replies(R"({"meaning":{"ok":true,"ms":30,"meaning":"a greeting"}})");
    QJsonObject got;
    // The accent is a separate code point that joins the e, so the word has six code points but
    // five characters as a reader counts them. The log must say 5.
    client->meaning(QString::fromUtf8("he\u0301llo"), "", true, "a greeting", [&](const QJsonObject& r) { got = r; });
    ASSERT_TRUE(waitUntil([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got.value("meaning").toString(), "a greeting");
    EXPECT_FALSE(lastRequest().contains("context"));
    EXPECT_EQ(lastRequest().value("translate"), true);
    EXPECT_EQ(lastRequest().value("meaning").toString(), "a greeting");
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" meaning \\(translate: true\\): 5 chars in 30 ms$")).size(), 1);

    markLog();
    // A failure without an error text is logged with a question mark in its place.
    replies(R"({"meaning":{"ok":false}})");
    // Emptied because the wait below takes a filled object as the sign of an answer. Even the
    // failed reply has its "ok" field.
    got = {};
    client->meaning("hi", "say hi", false, "", [&](const QJsonObject& r) { got = r; });
    ASSERT_TRUE(waitUntil([&] { return !got.isEmpty(); }));
    EXPECT_EQ(lastRequest().value("context").toString(), "say hi");
    EXPECT_FALSE(lastRequest().contains("meaning"));
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" meaning \\(translate: false\\) failed: \\?$")).size(), 1);
}

// A count of 0 is an answer; a failed request, an error or a reply without a whole number is none.
TEST_F(Requests, ForgettingSentencesTellsAFailureFromACount) {
    startReady();
    const struct {
        const char* reply;
        std::optional<qint64> deleted;
    } cases[] = {
        {R"({"ok":true,"deleted":12})", 12},
        {R"({"ok":true,"deleted":0})", 0},
        {R"({"ok":false,"error":"store is read-only"})", std::nullopt},
        {R"({"ok":true})", std::nullopt},
        {R"({"ok":true,"deleted":"12"})", std::nullopt},
        {R"({"ok":true,"deleted":2.5})", std::nullopt},
    };
    for (const auto& c : cases) {
        // Wraps each case under the command name, so that the table holds the inner object only.
        replies((QByteArray(R"({"forget_sentences":)") + c.reply + "}").constData());
        // Again two levels: a delivered 0 means nothing was there to delete, while an inner none
        // means the count is unknown.
        std::optional<std::optional<qint64>> got;
        client->forgetSentences([&](std::optional<qint64> n) { got = n; });
        ASSERT_TRUE(waitUntil([&] { return got.has_value(); })) << c.reply;
        EXPECT_EQ(*got, c.deleted) << c.reply;
    }
    // With the engine stopped the callback must still run and hand over none, so that a caller is
    // not left waiting.
    client->stop();
    std::optional<std::optional<qint64>> stopped;
    client->forgetSentences([&](std::optional<qint64> n) { stopped = n; });
    ASSERT_TRUE(waitUntil([&] { return stopped.has_value(); }));
    EXPECT_EQ(*stopped, std::nullopt) << "with the engine stopped";
}

// One scripted set of replies answers all the word and vocabulary calls, including some values
// that must be dropped.
TEST_F(Requests, WordsVocabularyAndForgetting) {
    startReady();
    replies(R"({"remove_word":{"ok":true,"removed":false},"list_words":{"ok":true,"words":["kubectl","teh"]},
                "forget_sentences":{"ok":true,"deleted":4},
                "vocab_scan":{"ok":true,"counts":{"very":3,"really":"x","just":1.0},"words":120,"long":["A long one."]},
                "vocab_profile":{"ok":true,"vocab":{"words":10,"prev_words":0,"min_words":200,"groups":[]}}})");
    std::optional<bool> removed;
    QStringList words;
    std::optional<std::optional<qint64>> deleted;
    QHash<QString, qint64> counts;
    std::optional<std::optional<VocabScan>> scan;
    std::optional<std::optional<VocabProfile>> profile;
    client->removeWord("teh", [&](bool ok) { removed = ok; });
    client->listWords([&](QStringList w) { words = w; });
    client->forgetSentences([&](std::optional<qint64> n) { deleted = n; });
    // The two forms of vocabScan read the same reply: this one hands over the counts alone, the
    // one with the flag the whole scan.
    client->vocabScan("very very", [&](auto c) { counts = c; });
    client->vocabScan("very", true, [&](auto s) { scan = s; });
    client->vocabProfile([&](auto p) { profile = p; });
    // words and counts are not named here. They are filled by then because the profile is
    // requested last and answers keep the order of the requests.
    ASSERT_TRUE(waitUntil([&] { return removed && deleted && scan && profile; }));
    EXPECT_TRUE(*removed) << "remove_word answers with ok, not removed";
    EXPECT_EQ(words, (QStringList{"kubectl", "teh"}));
    EXPECT_EQ(*deleted, 4);
    // Unlike a list of findings, counts are filtered one by one: "x" is dropped, the rest stay,
    // and 1.0 is accepted as the whole number 1.
    EXPECT_EQ(counts, (QHash<QString, qint64>{{"very", 3}, {"just", 1}}));
    ASSERT_TRUE(scan->has_value());
    EXPECT_EQ((*scan)->words, 120);
    EXPECT_EQ((*scan)->longSentences, QStringList{"A long one."});
    EXPECT_EQ(lastRequest().value("cmd").toString(), "vocab_profile");
    EXPECT_EQ(profile->value().minWords, 200);
}

// These calls take no callback, so their effect shows only in the recorded requests and, for the
// chain, in the log.
TEST_F(Requests, FeedbackRecordsAndTheChainLogLine) {
    startReady();
    markLog();
    // kIssueJson must stay a finding that decodes, since the result is dereferenced at once.
    Issue issue = *Issue::fromJson(QJsonDocument::fromJson(kIssueJson).object(), "", nullptr);
    client->feedback(issue, "the", "accepted", "thunderbird", FeedbackContext{"I saw ", " cat."});
    client->addWord("kubectl");
    client->vocabCount({{"very", 2}}, 50);
    client->clarityLong({"One.", "Two."}, "meeting");
    replies(R"({"feedback_chain":{"ok":true,"result":"mistake","original":"I has","replacement":"I have"}})");
    client->feedbackChain({{issue, "the"}}, "I saw teh", " cat.", "thunderbird");
    // The log line is the only sign that the chain was answered. As it was sent last, the four
    // requests before it are recorded by then.
    ASSERT_TRUE(waitUntil([&] { return !newLogLines().filter("feedback chain:").isEmpty(); }));
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" feedback chain: mistake$")).size(), 1);
    EXPECT_TRUE(newLogLines().filter("I has").isEmpty()) << "the user's words are never logged";

    const QStringList sent = lastRequests(5);
    // The index follows the order of the calls above: feedback 0, word 1, counts 2, long sentences
    // 3, chain 4.
    const auto request = [&](int i) { return QJsonDocument::fromJson(sent[i].toUtf8()).object(); };
    // The whole object is compared, so a further field such as the finding's range or severity
    // would fail the test.
    EXPECT_EQ(request(0).value("feedback").toObject(),
              (QJsonObject{{"category", "spelling"}, {"kind", "spelling"}, {"source", "rules"}, {"original", "teh"},
                           {"message", "m"}, {"replacement", "the"}, {"outcome", "accepted"},
                           {"before", "I saw "}, {"after", " cat."}}));
    EXPECT_EQ(request(0).value("app").toString(), "thunderbird");
    EXPECT_EQ(request(1).value("word").toString(), "kubectl");
    EXPECT_EQ(request(2).value("counts").toObject(), (QJsonObject{{"very", 2}}));
    EXPECT_EQ(request(3).value("save"), true);
    const QJsonObject chain = request(4);
    // The caller gave only the finding and its replacement, so the client itself marks each fix of
    // a chain as accepted.
    EXPECT_EQ(chain.value("fixes").toArray().at(0).toObject().value("outcome").toString(), "accepted");
    EXPECT_EQ(chain.value("save"), true);
    EXPECT_EQ(chain.value("before").toString(), "I saw teh");

    markLog();
    client->stop();
    client->feedbackChain({{issue, "the"}}, "a", "b", "x");
    // There is no wait: with the engine stopped the failure must be logged before feedbackChain
    // returns.
    EXPECT_EQ(newLogLines().filter(QRegularExpression(" feedback chain: failed$")).size(), 1)
        << "a synthetic reply logs too";
}
