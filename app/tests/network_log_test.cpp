// The network log's core: entries begun and finished once, from any thread; identical requests
// folded; the last 500 kept; the file's form (sorted keys, UTC dates, upper-case ids, 0600); an
// unanswered request repaired at loading, an unreadable file kept aside, and a writer killed
// mid-save; the plain-text export, the hosts and the request count.
#include "network/NetworkLog.h"

#include "support/EngineHarness.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <ctime>

#include <signal.h>
#include <sys/stat.h>

using namespace quillmore;
using namespace quillmore::testing;
using quillmore::testing::waitUntil;

namespace {

// Each test builds its own NetworkLog, drives it through begin and finish, and judges it by its
// entries, its text, its host counts or the bytes on disk. A log given std::nullopt has no path;
// one given a path loads that file when it is built, and a test that reads the file back first
// calls waitForSaves. Calls made on a worker thread show only once the main event loop has run,
// which waitUntil sees to. Entries with chosen dates come in through a file written with encode,
// since begin takes no date.
const QUrl kCatalog("https://models.example/download/models/manifest.json");

// Leaves the entry pending until the caller finishes it. Purpose, method, size and note are fixed,
// so two calls with the same url and fields are identical as far as folding goes.
QUuid get(NetworkLog& log, const QUrl& url = kCatalog, QList<NetworkLog::Field> sent = {}) {
    return log.begin("Got the list", "GET", url, sent, 0, QString("note"));
}

}  // namespace

TEST(NetworkLog, AnEntryIsFinishedOnceAndTheFirstAnswerStays) {
    NetworkLog log(std::nullopt);
    const QUuid id = get(log);
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_TRUE(log.entries()[0].pending());
    EXPECT_FALSE(log.entries()[0].succeeded());
    log.finish(id, 200, 512, std::nullopt);
    // Three finishes that must change nothing: a second one for the same id, one without an id and
    // one with an id the log never gave out. The entry keeps 200, 512 and no error.
    log.finish(id, 500, 1, QString("late"));
    log.finish(std::nullopt, 404, 0, std::nullopt);
    log.finish(QUuid::createUuid(), 404, 0, std::nullopt);
    ASSERT_EQ(log.entries().size(), 1);
    const NetworkLog::Entry& entry = log.entries()[0];
    EXPECT_EQ(entry.status, 200);
    EXPECT_EQ(entry.bytesReceived, 512);
    EXPECT_EQ(entry.error, std::nullopt);
    EXPECT_TRUE(entry.succeeded());
    EXPECT_EQ(entry.url, kCatalog.toString());
}

TEST(NetworkLog, OnlyTheNewestEntryFoldsIntoAnIdenticalFinishedOne) {
    const QList<NetworkLog::Field> sent{{"version", "57", "to compare"}};
    // Each row's second request differs from the first in one compared value, or in none for the
    // row that folds, so a failure points at the value that was wrongly ignored or wrongly
    // compared.
    const struct {
        const char* why;
        std::optional<int> firstStatus, secondStatus;
        std::optional<QString> secondError;
        QList<NetworkLog::Field> secondSent;
        bool folds;
    } cases[] = {
        {"the same request and answer", 200, 200, std::nullopt, sent, true},
        {"another status", 200, 304, std::nullopt, sent, false},
        {"status on one side only", 200, std::nullopt, std::nullopt, sent, false},
        {"an error on one side", 200, 200, QString("timed out"), sent, false},
        {"other fields sent", 200, 200, std::nullopt, {{"version", "58", "to compare"}}, false},
    };
    for (const auto& c : cases) {
        NetworkLog log(std::nullopt);
        // Sizes and notes differ between the two requests in every row, the folding one included:
        // 9 sent, 10 received and no note, against 3, 20 and "other". They must not prevent
        // folding, and the checks below tell from them which request's value survives.
        log.finish(log.begin("Checked", "GET", kCatalog, sent, 9, std::nullopt), c.firstStatus, 10, std::nullopt);
        log.finish(log.begin("Checked", "GET", kCatalog, c.secondSent, 3, QString("other")), c.secondStatus, 20,
                   c.secondError);
        ASSERT_EQ(log.entries().size(), c.folds ? 1 : 2) << c.why;
        if (!c.folds) continue;
        const NetworkLog::Entry& entry = log.entries()[0];
        EXPECT_EQ(entry.repeats, 2);
        EXPECT_EQ(entry.bytesReceived, 20) << "the newer answer's size";
        EXPECT_EQ(entry.bytesSent, 9) << "the first request's own";
        EXPECT_EQ(entry.note, std::nullopt);
        EXPECT_TRUE(entry.lastDate);
    }
    // A request begun after another never folds into it, and a pending one is never folded into.
    NetworkLog log(std::nullopt);
    const QUuid first = get(log);
    const QUuid second = get(log);
    // The newer request is answered while the older is still pending, so it has nothing finished
    // to fold into. The older is answered next, but it is no longer the newest entry, so it stays
    // apart too.
    log.finish(second, 200, 1, std::nullopt);
    log.finish(first, 200, 1, std::nullopt);
    EXPECT_EQ(log.entries().size(), 2);
}

TEST(NetworkLog, KeepsTheLast500) {
    NetworkLog log(std::nullopt);
    QUuid first;
    // Three more than the log keeps. Numbers 0, 1 and 2 are dropped from the front, which leaves 3
    // to 502. No request is finished here, so begin alone does the trimming.
    for (int i = 0; i < 503; ++i) {
        const QUuid id = get(log, QUrl(QString("https://models.example/%1").arg(i)));
        if (i == 0) first = id;
    }
    ASSERT_EQ(log.entries().size(), NetworkLog::kKept);
    EXPECT_EQ(log.entries().front().url, "https://models.example/3");
    EXPECT_EQ(log.entries().back().url, "https://models.example/502");
    // The late answer belongs to number 0, which is gone. It must be ignored and not land on
    // number 3, now the first entry.
    log.finish(first, 200, 1, std::nullopt);
    EXPECT_TRUE(log.entries().front().pending()) << "a dropped entry is not found";
}

TEST(NetworkLog, BeginAndFinishFromAnotherThreadLandInOrderOnTheMainThread) {
    NetworkLog log(std::nullopt);
    QUuid id;
    // The lambda writes id by reference. Reading it on the main thread is sound only after wait()
    // has returned.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        id = get(log);
        log.finish(id, 206, 42, std::nullopt);
    }));
    worker->start();
    // wait() blocks the main thread without running its event loop, so whatever the worker queued
    // cannot arrive before waitUntil below.
    worker->wait();
    EXPECT_TRUE(log.entries().isEmpty()) << "nothing changes off the main thread";
    // Waits for an entry that is also finished, since an entry whose answer has not yet been
    // applied would satisfy the first half alone.
    ASSERT_TRUE(waitUntil([&] { return !log.entries().isEmpty() && !log.entries()[0].pending(); }));
    EXPECT_EQ(log.entries()[0].id, id);
    EXPECT_EQ(log.entries()[0].status, 206);
}

TEST(NetworkLog, TheFileHasSortedKeysUtcDatesAndIsPrivate) {
    QTemporaryDir dir;
    const QString path = dir.filePath("network-log.json");
    {
        NetworkLog log(path);
        log.finish(log.begin("Downloaded the AI model", "GET", QUrl("http://127.0.0.1:9/download/models/a%20b.gguf"),
                             {{"b", "2", "why b"}}, 0, std::nullopt),
                   200, 15, std::nullopt);
        // Saving is not finished when finish returns, so the file may be read only after this
        // wait.
        log.waitForSaves();
    }
    const QByteArray text = readBytes(path);
    // Qt reports the owner's bits a second time as the current user's, so 0600 appears as these
    // four flags. Comparing for equality also proves that group and others have none.
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const QJsonArray entries = QJsonDocument::fromJson(text).array();
    ASSERT_EQ(entries.size(), 1);
    const QJsonObject entry = entries[0].toObject();
    EXPECT_EQ(entry.keys(), (QStringList{"bytesReceived", "bytesSent", "date", "finished", "id", "method", "purpose",
                                         "sent", "status", "url"}))
        << "absent fields are left out";
    // QJsonObject sorts its keys by itself, so the list above proves only which keys exist. The
    // order in the file has to be checked on the raw bytes.
    EXPECT_TRUE(text.indexOf("\"bytesReceived\"") < text.indexOf("\"url\"")) << "written in sorted order";
    EXPECT_TRUE(text.contains("\"http://127.0.0.1:9/download/models/a%20b.gguf\"")) << "slashes are not escaped";
    EXPECT_TRUE(entry["id"].toString() == entry["id"].toString().toUpper());
    // Whole seconds and a closing Z. Fractions of a second are not written, so a reloaded date can
    // differ from the one in memory by less than a second.
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$)").match(entry["date"].toString()).hasMatch());
    // And it reads back as it was, to the second.
    NetworkLog again(path);
    ASSERT_EQ(again.entries().size(), 1);
    EXPECT_EQ(again.entries()[0].sent, (QList<NetworkLog::Field>{{"b", "2", "why b"}}));
    EXPECT_EQ(again.entries()[0].status, 200);
}

TEST(NetworkLog, AtLoadingAnUnansweredRequestIsMarkedAndAnUnreadableFileIsKeptAside) {
    QTemporaryDir dir;
    const QString path = dir.filePath("network-log.json");
    {
        // This log goes out of scope with its request still pending, as when the app ends before
        // an answer comes.
        NetworkLog log(path);
        get(log);
        log.waitForSaves();
    }
    NetworkLog reloaded(path);
    ASSERT_EQ(reloaded.entries().size(), 1);
    const NetworkLog::Entry& entry = reloaded.entries()[0];
    // The repair closes the entry with an error and no status. The time of the end is unknown, so
    // the begin date serves as the finish date, and the entry no longer counts as pending.
    EXPECT_EQ(entry.error, QString(NetworkLog::kUnanswered));
    EXPECT_EQ(entry.finished, entry.date);
    EXPECT_EQ(entry.status, std::nullopt);

    const struct {
        const char* why;
        QByteArray text;
    } unreadable[] = {
        {"not JSON", "{"},
        {"not an array", "{}"},
        {"an entry without its url", R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","date":"2026-01-01T00:00:00Z",)"
                                     R"("purpose":"p","method":"GET","sent":[],"bytesSent":0}])"},
        {"a status as text", R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","date":"2026-01-01T00:00:00Z",)"
                             R"("purpose":"p","method":"GET","url":"u","sent":[],"bytesSent":0,"status":"200"}])"},
    };
    for (const auto& c : unreadable) {
        // A new directory for each case, so that a file set aside by one case cannot satisfy the
        // check of the next.
        QTemporaryDir other;
        const QString file = other.filePath("network-log.json");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.text);
        out.close();
        NetworkLog log(file);
        EXPECT_TRUE(log.entries().isEmpty()) << c.why;
        // The rejected bytes must survive unchanged under the new name, while the log itself
        // starts empty.
        EXPECT_EQ(readBytes(file + ".unreadable"), c.text) << c.why;
    }
}

TEST(NetworkLog, AFinishThatOvertakesItsBeginFromAnotherThreadStillFindsItsEntry) {
    NetworkLog log(std::nullopt);
    QUuid id;
    std::unique_ptr<QThread> worker(QThread::create([&] { id = get(log); }));
    worker->start();
    worker->wait();
    // The begin is still queued; this finish runs on the main thread at once.
    log.finish(id, 200, 7, std::nullopt);
    // The early finish found no entry, so its answer has to be held until the begin has landed.
    // Status 200 and size 7 below show that it was applied and not lost.
    ASSERT_TRUE(waitUntil([&] { return !log.entries().isEmpty() && !log.entries()[0].pending(); }));
    EXPECT_EQ(log.entries()[0].status, 200);
    EXPECT_EQ(log.entries()[0].bytesReceived, 7);
    // An id that never comes is given up after its one wait.
    log.finish(QUuid::createUuid(), 500, 0, std::nullopt);
    // The postponed finish can be given up only when the event loop runs. The count afterwards
    // shows that an unknown id creates no entry.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.entries().size(), 1);
}

TEST(NetworkLog, ThreeIdenticalRequestsFoldIntoOneThatCountsThree) {
    NetworkLog log(std::nullopt);
    // Each request is finished before the next begins, so each meets a finished neighbour. The
    // third folds into an entry that already counts two, which must give three and not start again
    // at two.
    for (int i = 0; i < 3; ++i) log.finish(get(log), 200, 512, std::nullopt);
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_EQ(log.entries()[0].repeats, 3);
    EXPECT_EQ(log.requestCount(), 3);
    // Hosts and the request count add up repeats, not entries: one entry stands for three requests
    // here.
    EXPECT_EQ(log.hosts(), (QList<QPair<QString, qint64>>{{"models.example", 3}}));
}

TEST(NetworkLog, RequestsPerHostAndTheirCount) {
    NetworkLog log(std::nullopt);
    EXPECT_TRUE(log.hosts().isEmpty());
    EXPECT_EQ(log.requestCount(), 0);
    EXPECT_EQ(log.text(), "");
    const char* addresses[] = {"https://b.example/1", "https://a.example/1", "not an address", "https://b.example/2",
                               "https://a.example/2", "https://c.example/"};
    // These requests stay pending, so none of them fold and six entries remain.
    for (const char* address : addresses) get(log, QUrl(address));
    // b.example was requested before a.example, yet a.example comes first: both have two requests,
    // and the name decides between equals.
    EXPECT_EQ(log.hosts(), (QList<QPair<QString, qint64>>{
                               {"a.example", 2}, {"b.example", 2}, {"c.example", 1}, {"not%20an%20address", 1}}))
        << "most first, equal counts by host, an address without a host under its whole text";
    EXPECT_EQ(log.requestCount(), 6);
}

TEST(NetworkLog, ExportsEachRequestNewestFirst) {
    const QDateTime start = QDateTime(QDate(2026, 12, 28), QTime(9, 30, 5), Qt::UTC);
    NetworkLog::Entry list{QUuid::createUuid(), start, "Got the list of AI models", "GET",
                           "https://models.example/manifest.json", {}, 0};
    list.status = 200;
    list.bytesReceived = 512;
    list.finished = start.addSecs(1);
    list.repeats = 3;
    list.lastDate = start.addSecs(60);
    NetworkLog::Entry check{QUuid::createUuid(), start.addSecs(120), "Checked for updates", "GET",
                            "https://updates.example/feed?v=57", {{"v", "57", "to compare"}, {"os", "debian", "to pick"}}, 0};
    check.error = "timed out";
    check.bytesReceived = 0;
    check.finished = start.addSecs(121);
    // The expected text contains clock times, so the zone is pinned to UTC for this test and put
    // back at the end. tzset makes the C library read the changed variable.
    const QByteArray tz = qgetenv("TZ");
    qputenv("TZ", "UTC");
    tzset();
    QTemporaryDir dir;
    QFile file(dir.filePath("network-log.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(NetworkLog::encode({list, check}));
    file.close();
    NetworkLog log(file.fileName());
    // The second request began 120 seconds after 09:30:05, hence 09:32:05, and the first was last
    // repeated after 60 seconds, hence 09:31:05. An error takes the place of the HTTP status in
    // the answer, and the reason given for a sent field is not exported.
    EXPECT_EQ(log.text(),
              "2026-12-28 09:32:05  Checked for updates\n"
              "  GET https://updates.example/feed?v=57\n"
              "  sent v = 57\n"
              "  sent os = debian\n"
              "  answer: timed out, 0 bytes\n"
              "\n"
              "2026-12-28 09:30:05  Got the list of AI models\n"
              "  GET https://models.example/manifest.json\n"
              "  repeated 3 times until 2026-12-28 09:31:05\n"
              "  sent nothing besides the address\n"
              "  answer: HTTP 200, 512 bytes");
    // The other answers: still waiting, and done without a status.
    NetworkLog fresh(std::nullopt);
    const QUuid pending = get(fresh);
    EXPECT_TRUE(fresh.text().endsWith("answer: in progress"));
    fresh.finish(pending, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(fresh.text().endsWith("answer: done"));
    // A null value means the variable was not set at all, which differs from set but empty, so it
    // is removed and not written back.
    if (tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz);
    tzset();
}

TEST(NetworkLog, ALargeOrForeignFileLoadsWhole) {
    QList<NetworkLog::Entry> many;
    const QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    // Twenty times what the log keeps, with a first address of over 65,536 characters, to show
    // that neither the number of entries nor the length of one stops a file from loading.
    for (int i = 0; i < 10'000; ++i) {
        NetworkLog::Entry entry{QUuid::createUuid(), start.addSecs(i), "Checked", "GET",
                                "https://u.example/?q=" + QString(i == 0 ? 65'536 : 1, 'x'), {}, 0};
        entry.finished = entry.date;
        many.append(entry);
    }
    // The encoded text is parsed again so that a key the log does not write can be put into the
    // first entry.
    QJsonArray array = QJsonDocument::fromJson(NetworkLog::encode(many)).array();
    QJsonObject first = array[0].toObject();
    first.insert("fromAnotherVersion", QJsonObject{{"nested", true}});
    array[0] = first;
    QTemporaryDir dir;
    QFile file(dir.filePath("network-log.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(array).toJson());
    file.close();
    NetworkLog log(file.fileName());
    ASSERT_EQ(log.entries().size(), 10'000) << "loading trims nothing, and keys it does not know are ignored";
    EXPECT_EQ(log.entries()[0].url.size(), 21 + 65'536);
    get(log);
    // Trimming belongs to begin, not to loading: 10,001 entries become 500 in one step.
    EXPECT_EQ(log.entries().size(), NetworkLog::kKept) << "the next begin keeps the newest";
}

TEST(NetworkLog, APendingEntryIsWrittenWithOnlyTheKeysItHas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("network-log.json");
    NetworkLog log(path);
    log.begin("Downloaded the AI model", "GET", kCatalog, {}, 0, std::nullopt);
    log.waitForSaves();
    const QJsonObject entry = QJsonDocument::fromJson(readBytes(path)).array()[0].toObject();
    // Without an answer there is no bytesReceived, finished or status, and a missing note or error
    // is left out too, not written as null.
    EXPECT_EQ(entry.keys(), (QStringList{"bytesSent", "date", "id", "method", "purpose", "sent", "url"}));
}

TEST(NetworkLog, AWriterKilledMidSaveLeavesAReadableFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("network-log.json");
    // Tells a file that was replaced from one that was not: a new file put in its place has
    // another inode, while one rewritten in place would keep its own. A missing file gives 0.
    const auto inode = [&] {
        struct stat info{};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    // The path stays the same through the rounds, so each writer starts from the file that the
    // last killed one left behind.
    for (int round = 0; round < 5; ++round) {
        QProcess writer;
        writer.start(NETWORK_LOG_WRITER_PATH, {path});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return writer.readAllStandardOutput().contains("ready"); }, 20000));
        // Killed once the file has been replaced again: somewhere in a later save.
        const ino_t ready = inode();
        ASSERT_TRUE(waitUntil([&] { return inode() != ready; }, 20000));
        ::kill(pid_t(writer.processId()), SIGKILL);
        // The writer must be gone before the file is loaded, or it could still change under the
        // reader.
        writer.waitForFinished();
        NetworkLog log(path);
        EXPECT_FALSE(log.entries().isEmpty()) << "round " << round;
        // A file set aside would mean that loading found broken JSON, even if the log had entries
        // again.
        EXPECT_FALSE(QFile::exists(path + ".unreadable")) << "round " << round;
    }
}
