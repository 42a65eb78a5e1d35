// The bridge and the typed requests against the real quillmore-engine: ready, requests and
// replies, the engine killed and started again, the limit of automatic restarts, restart and
// shutdown, and records that go through the engine's store and come back decoded.
#ifdef QUILLMORE_ENGINE_PATH

#include "support/EngineHarness.h"

#include "base/Log.h"
#include "vocabulary/DictionaryModel.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <csignal>
#include <unistd.h>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

// Runs the tests against a real engine process. Two kinds of waiting mix here: what the process
// does is awaited with waitUntil, while the restart delay runs on the harness's `time` and passes
// only when a test advances it.
class RealEngine : public EngineHarness {
protected:
    QByteArray engineExecutable() const override { return QUILLMORE_ENGINE_PATH; }

    void SetUp() override {
        // The engines of every test of this process keep their store in the one support folder:
        // each test starts from none, so no test sees the words another added.
        QDir support(Settings::supportDir());
        // The pattern also takes the -wal and -shm files SQLite may keep beside a database; they
        // belong to the one being removed and must not meet a new one.
        for (const QString& file : support.entryList({"quillmore.sqlite*"}, QDir::Files)) support.remove(file);
        EngineHarness::SetUp();
        Log::flush();
        // Earlier tests wrote to the same log. Flushing first puts their lines into the file, so
        // the count covers them: with 40 lines there, logLines() looks from index 40 on.
        logStart = static_cast<int>(readLines(Log::directory() + "/app.log").size());
    }

    // The running engines that are children of this test.
    static QList<pid_t> engines() {
        QList<pid_t> out;
        const QString engine = QFileInfo(QUILLMORE_ENGINE_PATH).canonicalFilePath();
        // Each process has a directory in /proc named by its number; other entries, such as "sys",
        // fail the conversion and are skipped.
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool numeric = false;
            const pid_t pid = entry.toInt(&numeric);
            if (!numeric) continue;
            QFile stat("/proc/" + entry + "/stat");
            // A process may end between the listing and this open, so a failure means only that it
            // is gone.
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromLatin1(stat.readAll());
            // The line reads "pid (name) state parent ...", and the name may itself hold spaces
            // and parentheses, so the split starts after the last one. "812 (my (x) app) S 640 1"
            // leaves "S 640 1": field 0 is the state, field 1 the parent.
            const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            // "Z" is a process that has ended but was not yet waited for, so it does not count as
            // running. The parent check leaves out engines started by other processes.
            if (fields.value(0) == "Z" || fields.value(1).toInt() != getpid()) continue;
            // Between fork and exec a child still shows the test program here, so an engine is
            // counted only once its own program runs. Both paths are canonical, so a symbolic link
            // on the way makes no difference.
            if (QFileInfo("/proc/" + entry + "/exe").canonicalFilePath() == engine) out.append(pid);
        }
        return out;
    }

    // Kills the one running engine at once, without letting it answer.
    void killEngine() {
        const QList<pid_t> running = engines();
        // This must be an ASSERT, since first() on an empty list is not allowed. It leaves only
        // this function; the calling test goes on.
        ASSERT_EQ(running.size(), 1);
        ::kill(running.first(), SIGKILL);
    }

    // This test's lines of app.log that match `pattern`.
    QStringList logLines(const QString& pattern) {
        Log::flush();
        return readLines(Log::directory() + "/app.log").mid(logStart).filter(QRegularExpression(pattern));
    }

    int logStart = 0;
};

}  // namespace

TEST_F(RealEngine, ReadyRequestAndReply) {
    startReady();
    EXPECT_EQ(statusChanges, 1);
    auto ping = sendAndKeep("ping");
    auto unknown = sendAndKeep("PING");
    ASSERT_TRUE(waitUntil([&] { return ping->called && unknown->called; }));
    // Ids count from 1 in the order of sending, and command names are case-sensitive. Whole
    // objects are compared, so an extra field in a reply would fail too.
    EXPECT_EQ(ping->reply, (QJsonObject{{"id", 1}, {"ok", true}}));
    EXPECT_EQ(unknown->reply, (QJsonObject{{"id", 2}, {"ok", false}, {"error", "unknown cmd PING"}}));

    std::optional<EngineStatus> status;
    client->status([&](EngineStatus s) { status = s; });
    ASSERT_TRUE(waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(status, (EngineStatus{"no model configured", std::nullopt})) << "the learner data is kept";
    EXPECT_TRUE(QFileInfo::exists(QDir(Settings::supportDir()).filePath("quillmore.sqlite")));
}

TEST_F(RealEngine, RecordsGoThroughTheStoreAndComeBackDecoded) {
    startReady();
    Issue issue;
    issue.start = 0;
    issue.end = 3;
    issue.original = "teh";
    issue.kind = "spelling";
    issue.category = "spelling";
    issue.source = "rules";
    issue.message = "Possible spelling mistake.";
    // Neither of these two calls takes a callback. The statistics and the word list asked for
    // below must already show their effect, so the test relies on the engine handling requests in
    // the order sent.
    client->feedback(issue, "the", "accepted", "thunderbird", FeedbackContext{"", " cat"});
    client->addWord(" Kubectl ");

    // In the doubled optionals the outer one says whether the callback has run, the inner one
    // whether it brought a value.
    std::optional<std::optional<Stats>> stats;
    std::optional<std::optional<Profile>> profile;
    std::optional<QStringList> words;
    std::optional<std::optional<QList<Issue>>> deep;
    std::optional<QList<Issue>> fast;
    client->stats([&](auto s) { stats = s; });
    client->profile([&](auto p) { profile = p; });
    client->listWords([&](QStringList w) { words = w; });
    client->checkDeep("I has a cat.", std::nullopt, [&](auto issues) { deep = issues; });
    client->checkFast("I has a cat.", QString("casual"), [&](QList<Issue> issues) { fast = issues; });
    // Only the outer optionals are tested here, so an answer without a value ends the wait and
    // fails at its own check below, not as a timeout.
    ASSERT_TRUE(waitUntil([&] { return stats && profile && words && deep && fast; }));

    ASSERT_TRUE(stats->has_value());
    EXPECT_EQ((*stats)->total, 1);
    ASSERT_EQ((*stats)->recent.size(), 1);
    EXPECT_EQ((*stats)->recent.first().original, "teh");
    EXPECT_EQ((*stats)->recent.first().replacement, "the");
    ASSERT_TRUE(profile->has_value());
    EXPECT_FALSE((*profile)->clarity);
    // Sent as " Kubectl ", the word comes back trimmed and in lower case, and that is the form
    // removeWord is given below.
    EXPECT_EQ(*words, QStringList{"kubectl"});
    ASSERT_TRUE(deep->has_value()) << "no model: an empty answer, not a failure";
    EXPECT_TRUE((*deep)->isEmpty());

    std::optional<bool> removed;
    client->removeWord("kubectl", [&](bool ok) { removed = ok; });
    ASSERT_TRUE(waitUntil([&] { return removed.has_value(); }));
    EXPECT_TRUE(*removed);
}

TEST_F(RealEngine, KilledEngineIsStartedAgainWithItsStore) {
    startReady();
    client->addWord("quillmore");
    // The answer to this list shows that the engine has dealt with addWord. Without it the kill
    // could come first and the word would never reach the store.
    std::optional<QStringList> before;
    client->listWords([&](QStringList w) { before = w; });
    ASSERT_TRUE(waitUntil([&] { return before.has_value(); }));

    auto waiting = sendAndKeep("ping");
    killEngine();
    ASSERT_TRUE(waitUntil([&] { return !client->isReady(); }));
    EXPECT_EQ(statusChanges, 2);
    // The ping races the kill, and both outcomes are right: a reply with an id came from the
    // engine, otherwise the client itself must have ended the waiting request with an error.
    if (waiting->called && waiting->reply.contains("id")) SUCCEED() << "answered before the kill";
    else EXPECT_EQ(waiting->reply.value("error").toString(), "engine exited");
    // 9 is the number of SIGKILL; an engine that leaves on request logs status 0 instead.
    EXPECT_FALSE(logLines(" engine exited with status 9$").isEmpty());

    time.advance(EngineClient::kRestartDelayMs);
    ASSERT_TRUE(waitUntil([&] { return client->isReady(); }));
    EXPECT_EQ(client->restarts(), 0);
    std::optional<QStringList> after;
    client->listWords([&](QStringList w) { after = w; });
    ASSERT_TRUE(waitUntil([&] { return after.has_value(); }));
    EXPECT_EQ(*after, QStringList{"quillmore"}) << "the new engine opened the same database";
}

TEST_F(RealEngine, AReadyBetweenCrashesStartsTheCountAgain) {
    startReady();
    // Seven crashes are more than the five restarts allowed without a ready, so the loop gets
    // through only if each ready sets the count back to 0.
    for (int crash = 0; crash < 7; ++crash) {
        killEngine();
        ASSERT_TRUE(waitUntil([&] { return !client->isReady(); }));
        // The count rises as soon as the crash is noticed, before the delay has passed, and is 1
        // every time because it does not add up over the rounds.
        EXPECT_EQ(client->restarts(), 1);
        time.advance(EngineClient::kRestartDelayMs);
        ASSERT_TRUE(waitUntil([&] { return client->isReady(); })) << crash;
    }
    // The first start and seven restarts.
    EXPECT_EQ(logLines(" engine started: ").size(), 8);
}

namespace {

// Holds an exclusive lock on a fresh learner database: an engine starting on it waits for the lock
// (three seconds) before it goes on and says "ready". The database it replaces is put back after.
class LockedDatabase {
public:
    explicit LockedDatabase(const QString& path) : path_(path) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            // QFile::rename does not overwrite, so a copy left by an interrupted run would keep
            // the database from being moved away.
            QFile::remove(path + suffix + ".aside");
            QFile::rename(path + suffix, path + suffix + ".aside");
        }
        // The transaction is left open on purpose: the lock lasts until the destructor rolls it
        // back. If opening or locking fails, `locked_` stays false and the test must stop there.
        if (sqlite3_open(path.toUtf8().constData(), &db_) == SQLITE_OK)
            locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE; CREATE TABLE hold(x);", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockedDatabase() {
        // The order matters: the connection lets go of its files before they are deleted, and the
        // names must be free before the old files can move back. A file that was not there at the
        // start has no copy, and its rename simply fails.
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path_ + suffix);
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::rename(path_ + suffix + ".aside", path_ + suffix);
    }
    bool locked() const { return locked_; }

private:
    QString path_;
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

}  // namespace

TEST_F(RealEngine, AtMostFiveRestartsWithoutReady) {
    // An engine held up by the lock does not become ready, so nothing resets the count. Each run
    // has to be killed before its wait for the lock ends.
    LockedDatabase database(QDir(Settings::supportDir()).filePath("quillmore.sqlite"));
    ASSERT_TRUE(database.locked());
    client->start();
    // Six runs are the first start and five restarts. The advance after the sixth kill must start
    // nothing, as the checks below the loop confirm.
    for (int run = 1; run <= 6; ++run) {
        ASSERT_TRUE(waitUntil([&] { return engines().size() == 1; })) << run;
        killEngine();
        // The client was never ready here, so isReady() cannot show that it noticed the exit; the
        // log line does.
        ASSERT_TRUE(waitUntil([&] { return logLines(" engine exited with status 9$").size() == run; })) << run;
        EXPECT_FALSE(client->isReady());
        time.advance(EngineClient::kRestartDelayMs);
    }
    EXPECT_EQ(client->restarts(), 5);
    EXPECT_TRUE(engines().isEmpty());
    EXPECT_EQ(time.pendingCount(), 0) << "given up";
    EXPECT_EQ(logLines(" engine started: ").size(), 6);
}

TEST_F(RealEngine, RestartRelaunchesAtOnceAndStopEndsIt) {
    startReady();
    client->restart();
    // The three changes are ready, not ready and ready again. The clock is not advanced, so the
    // relaunch cannot have waited for the restart delay.
    ASSERT_TRUE(waitUntil([&] { return statusChanges == 3 && client->isReady(); }));
    EXPECT_EQ(logLines(" engine exited with status 0$").size(), 1) << "it went on shutdown";
    EXPECT_EQ(logLines(" engine started: ").size(), 2);

    client->stop();
    EXPECT_TRUE(engines().isEmpty()) << "stop waits for the engine to go";
    ASSERT_TRUE(waitUntil([&] { return statusChanges == 4; }));
    EXPECT_FALSE(client->isReady());
    // If stop() had left a restart waiting, a minute on this clock would give it the chance to
    // run.
    time.advance(60'000);
    // The reply is read straight after sending, with no wait, so the client must answer by itself
    // before the call returns.
    EXPECT_EQ(sendAndKeep("ping")->reply.value("error").toString(), "engine not running");
    EXPECT_EQ(logLines(" engine exited with status 0$").size(), 2);
}

// The personal dictionary against the engine's own store and checker: a word added through the
// model is listed as the engine keeps it and is no longer flagged; removed, it is flagged again.
TEST_F(RealEngine, ADictionaryWordStopsBeingFlaggedUntilItIsRemoved) {
    startReady();
    const QString text = "We went quillmoring yesterday.";
    // Asks the engine anew on every call. A timeout is recorded as a failure and then counts as
    // not flagged; ASSERT cannot be used because the lambda returns a value.
    const auto flagged = [&] {
        std::optional<QList<Issue>> issues;
        client->checkFast(text, std::nullopt, [&](QList<Issue> found) { issues = found; });
        EXPECT_TRUE(waitUntil([&] { return issues.has_value(); }));
        for (const Issue& issue : issues.value_or(QList<Issue>{}))
            if (issue.original == "quillmoring") return true;
        return false;
    };
    ASSERT_TRUE(flagged()) << "an unknown word is a spelling finding";

    DictionaryModel model(*client);
    bool changed = false;
    QObject::connect(&model, &DictionaryModel::changed, [&] { changed = true; });
    model.add(" Quillmoring ");
    ASSERT_TRUE(waitUntil([&] { return changed; }));
    EXPECT_EQ(model.words(), QStringList{"quillmoring"}) << "trimmed and in lower case";
    EXPECT_FALSE(flagged());

    model.remove("quillmoring");
    EXPECT_TRUE(model.words().isEmpty()) << "at once";
    // Cleared after remove(), because the immediate update may have set it already; the wait below
    // must see a later change, the one that follows the engine's answer.
    changed = false;
    ASSERT_TRUE(waitUntil([&] { return changed; })) << "the list read again after the engine's answer";
    EXPECT_TRUE(model.words().isEmpty());
    EXPECT_TRUE(flagged()) << "removed, the word is flagged again";
}

#endif
