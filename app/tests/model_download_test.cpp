// The model download against a local server with injected faults: a fresh install, pause and
// resume by range, a dropped connection resumed from where it stopped, failed checks that start
// over, rejected catalogs that leave the cache alone, the launch decision, choices during a
// download, results of replaced attempts that must change nothing, activation that removes only
// what this app installed, and a full disk.
#include "settings/ModelDownload.h"

#include "network/NetworkLog.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "settings/ModelChoiceMenu.h"
#include "support/EngineHarness.h"
#include "support/Files.h"
#include "support/LocalHttpServer.h"
#include "support/LogReader.h"
#include "support/Requirements.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThreadPool>

#include <sys/mount.h>

using namespace quillmore;
using namespace quillmore::testing;
using quillmore::testing::LocalHttpServer;
using quillmore::testing::LogReader;
using quillmore::testing::waitUntil;
using Model = ModelDownload::Model;
using DownloadState = ModelDownload::State;

namespace {

// The limit for each wait on the download, not a delay. It has to exceed the slowest throttled
// body here: 900,000 bytes at 100,000 bytes a second take about nine seconds.
constexpr int kDownloadWaitMs = 30'000;
// The "/svc" prefix has to match the base address that SetUp puts in the environment, and so do
// the model paths built in serve and requestsFor. If they drift apart, the server has no answer
// registered under the requested path.
const QString kCatalogPath = "/svc/download/models/manifest.json";

// Repeatable content in which a misplaced piece shows up. The multiplier alone would repeat every
// 256 bytes, so the shift adds one more every 512. With seed 3 the first bytes are 3, 34 and 65;
// byte 512 would be 3 again, as 512 * 31 is a multiple of 256, but the shift makes it 4. The whole
// pattern repeats after 131,072 bytes.
QByteArray bytesOf(int size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) bytes[i] = char(seed + i * 31 + (i >> 9));
    return bytes;
}

// Gives 64 lower-case hex digits, the form serve puts into a catalog entry. One case of the
// failed-check test turns them into capitals to show that letter case doesn't matter.
QString digest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Builds the catalog as compact JSON. The rejected-catalog test relies on that form: it searches
// for the text "bytes":1000 without a space and swaps it for another spelling.
QByteArray catalogJson(const QList<Model>& models) {
    QJsonArray entries;
    for (const Model& m : models) {
        QJsonObject entry{{"id", m.id},       {"file", m.file},         {"label", m.label},
                          {"bytes", m.bytes}, {"sha256", m.sha256},     {"minMemoryGB", m.minMemoryGB}};
        // An unset value leaves the key out altogether instead of writing null.
        if (m.ramGB) entry.insert("ramGB", *m.ramGB);
        entries.append(entry);
    }
    return QJsonDocument(QJsonObject{{"models", entries}}).toJson(QJsonDocument::Compact);
}

// Keeps the shared worker pool busy, so that a model's check waits until the test lets it run.
class HeldChecks {
public:
    // Lowers the pool to one thread and then fills that thread with a task that blocks on the
    // gate, so whatever is queued afterwards has to wait. Build this before the download starts,
    // or the check may already be running. The old thread count is saved first because release()
    // puts it back.
    HeldChecks() {
        threads_ = pool_->maxThreadCount();
        pool_->setMaxThreadCount(1);
        pool_->start([this] { gate_.acquire(); });
    }
    // A failed ASSERT returns from the test early. Releasing here keeps the process-wide pool from
    // staying blocked, with one thread, for the tests that follow.
    ~HeldChecks() { release(); }
    // Can be called by the test and again by the destructor; the flag makes the second call do
    // nothing.
    void release() {
        if (released_) return;
        released_ = true;
        // The gate opens before the wait, since waitForDone would otherwise wait forever for the
        // blocked task. It also waits for the checks queued behind the gate, so these have run on
        // their worker when release() returns. What they post to the test's thread still needs its
        // event loop.
        gate_.release();
        pool_->waitForDone();
        pool_->setMaxThreadCount(threads_);
    }

private:
    QThreadPool* pool_ = QThreadPool::globalInstance();
    int threads_ = 0;
    QSemaphore gate_;
    bool released_ = false;
};

}  // namespace

// One temporary folder, settings file, network log, clock and local server per test, shared by the
// ModelDownload objects the test creates. A test describes what the server offers with serve and
// serveCatalog, creates the object with downloader, drives it, and then compares three records:
// the files on disk, the requests the server saw, and the entries in the network log.
class ModelDownloadTest : public ::testing::Test {
protected:
    // The C locale fixes the decimal point in texts such as "15.7 MB", whatever the machine uses.
    // QUILLMORE_MODEL is cleared because a value inherited from the shell would keep startIfNeeded
    // from starting anything.
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        qputenv("QUILLMORE_DOWNLOAD_BASE", server.url("/svc").toString().toUtf8());
        qunsetenv("QUILLMORE_MODEL");
        QDir().mkpath(models);
    }
    // The environment belongs to the process, so this server's address would otherwise reach the
    // next test.
    void TearDown() override { qunsetenv("QUILLMORE_DOWNLOAD_BASE"); }

    // Replaces the previous ModelDownload, so a reference from an earlier call dangles afterwards.
    // Settings, network log, folder and installedCalls carry over, much as after an app restart.
    // Changes to the environment or to the models path are made before this call.
    ModelDownload& downloader(qint64 memoryGB = 16) {
        download = std::make_unique<ModelDownload>(ModelDownload::Services{
            settings, log, time, dir.path(), models, memoryGB, [this] {
                // Reads the member at the time of the call, so the answer comes from the newest
                // object. With no installed path it falls back to the first model in the folder.
                if (auto path = download->installedPath()) return path;
                return Settings::firstModel(models);
            }});
        download->onInstalled = [this] { ++installedCalls; };
        return *download;
    }

    // A catalog model over these bytes, served with ranges and an ETag unless told otherwise.
    Model serve(const QString& id, const QByteArray& bytes, qint64 minMemoryGB = 8, LocalHttpServer::Answer answer = {},
                bool ranges = true) {
        // Size and digest come from the bytes themselves, so the entry matches what is served
        // until a test edits the returned copy.
        Model model{id, id + ".gguf", "Model " + id.toUpper(), bytes.size(), digest(bytes), minMemoryGB, 2.5};
        answer.body = bytes;
        answer.ranges = ranges;
        // The ETag is what a resumed request sends back in If-Range, so a server without ranges
        // gets none here. For id "a" it is "a-1", with the quotes as part of the value.
        if (ranges && answer.etag.isEmpty()) answer.etag = "\"" + id.toUtf8() + "-1\"";
        server.answer("/svc/download/models/" + model.file, answer);
        // The caller may change this copy before passing it to serveCatalog. That is how the
        // failed-check tests make the catalog disagree with the served file.
        return model;
    }
    // Returns the exact bytes served, so that a test can compare the cached file byte for byte.
    QByteArray serveCatalog(const QList<Model>& catalog) {
        const QByteArray json = catalogJson(catalog);
        server.answer(kCatalogPath, {200, json});
        return json;
    }
    QString modelFile(const QString& name) const { return QDir(models).filePath(name); }
    // Keeps the server's order, so index 0 is the first attempt and index 1 the retry or resume.
    // The log searched here is the server's own record, not the app's network log.
    QList<LocalHttpServer::Request> requestsFor(const QString& file) const {
        QList<LocalHttpServer::Request> found;
        for (const auto& request : server.log)
            if (request.target == "/svc/download/models/" + file) found.append(request);
        return found;
    }
    // Tells a resume from a fresh start: a resume leaves the count at 1, while starting over asks
    // for the catalog again and makes it 2.
    int catalogRequests() const { return int(server.requests.count(kCatalogPath)); }
    // A state left over from an earlier attempt satisfies this too. Before waiting for the same
    // state twice, make sure that the download has moved on in between.
    bool waitFor(DownloadState::Case state) {
        return waitUntil([&] { return download->state().is == state; }, kDownloadWaitMs);
    }
    // The names in the models folder that are not finished model files.
    QStringList leftovers() const {
        // A .part file holds the bytes kept for a resume; .download is the name a complete file
        // has while its check is pending. Hidden files are listed as well, so a dotted name can't
        // slip through.
        return QDir(models).entryList({"*.part", "*.download"}, QDir::Files | QDir::Hidden);
    }
    // Needs at least one entry, as back() on an empty list is undefined.
    const NetworkLog::Entry& lastEntry() const { return log.entries().back(); }

    // Declaration order matters here. The folder comes first because the models path and the
    // settings file are built from it, and the download comes after the services it is given, so
    // it is destroyed before them.
    QTemporaryDir dir;
    QString models = dir.filePath("models");
    Settings settings{dir.filePath("settings.json")};
    NetworkLog log{std::nullopt};
    // Moves only when a test advances it, which also holds back progress updates that depend on
    // elapsed time.
    ManualTime time;
    LocalHttpServer server;
    std::unique_ptr<ModelDownload> download;
    // Counts over the whole test and isn't reset by downloader().
    int installedCalls = 0;
};

TEST_F(ModelDownloadTest, AFreshInstallLeavesTheFileAndTheCatalogAsServed) {
    const QString gguf = QString(QUILLMORE_TEST_MODEL_DIR) + "/zero.gguf";
    const QByteArray bytes = readBytes(gguf);
    ASSERT_FALSE(bytes.isEmpty()) << "the test-model maker's model";
    const Model model = serve("zero", bytes);
    const QByteArray catalog = serveCatalog({model});
    // Created before the start, so that its lines include the very first one of the attempt.
    const LogReader appLog;
    ModelDownload& d = downloader();
    d.start();
    // start() returns with the catalog request still under way; the answer is handled later, when
    // waitFor runs the events.
    EXPECT_EQ(d.state().is, DownloadState::preparing);
    ASSERT_TRUE(waitFor(DownloadState::installed)) << d.state().message.toStdString();

    EXPECT_EQ(readBytes(modelFile("zero.gguf")), bytes);
    // The cache is the served text itself, not a catalog written out again from the parsed models.
    EXPECT_EQ(readBytes(dir.filePath("models-manifest.json")), catalog);
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(d.model(), model);
    EXPECT_EQ(d.received(), bytes.size());
    EXPECT_EQ(d.fraction(), 1.0);
    EXPECT_EQ(installedCalls, 1);
    EXPECT_EQ(appLog.lines(), (QStringList{QString("model download: zero.gguf (%1 bytes)").arg(bytes.size()),
                                           "model download: installed zero.gguf"}));
    // One entry for the catalog and one for the file, in the order of the requests.
    ASSERT_EQ(log.entries().size(), 2);
    const NetworkLog::Entry& list = log.entries()[0];
    EXPECT_EQ(list.purpose, "Got the list of AI models");
    EXPECT_EQ(list.url, server.url(kCatalogPath).toString());
    EXPECT_EQ(list.status, 200);
    EXPECT_EQ(list.bytesReceived, catalog.size());
    EXPECT_EQ(list.note, QString(ModelDownload::kNote));
    const NetworkLog::Entry& file = log.entries()[1];
    EXPECT_EQ(file.purpose, "Downloaded the AI model (Model ZERO, 15.7 MB)");
    EXPECT_EQ(file.method, "GET");
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.bytesReceived, bytes.size());
    EXPECT_EQ(file.error, std::nullopt);
    EXPECT_TRUE(file.sent.isEmpty());
    ASSERT_EQ(requestsFor("zero.gguf").size(), 1);
    EXPECT_EQ(requestsFor("zero.gguf")[0].header("range"), QByteArray()) << "a first attempt asks for the whole file";
}

TEST_F(ModelDownloadTest, PauseThenResumeAsksForTheRestByRange) {
    const QByteArray bytes = bytesOf(600'000, 3);
    // At this rate the body takes about a second and a half, which leaves time to pause in the
    // middle.
    const Model model = serve("a", bytes, 8, {.bytesPerSecond = 400'000});
    serveCatalog({model});
    ModelDownload& d = downloader();
    d.start();
    ASSERT_TRUE(waitUntil([&] { return d.received() > 0; }, kDownloadWaitMs));
    d.pause();
    EXPECT_EQ(d.state().is, DownloadState::downloading) << "until the download answers";
    ASSERT_TRUE(waitFor(DownloadState::paused));
    EXPECT_EQ(lastEntry().error, QString("Paused"));
    // The size on disk, not the count shown to the user, is what the resumed request has to start
    // from.
    const qint64 kept = QFileInfo(modelFile("a.gguf.part")).size();
    // Both bounds matter: with nothing kept or everything kept, the range checks below would prove
    // nothing.
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, bytes.size());

    // Changes the registered answer in place, so the file and its ETag stay the same and only the
    // throttle goes.
    server.answerFor("/svc/download/models/a.gguf")->bytesPerSecond = 0;
    const LogReader appLog;
    d.start();
    EXPECT_EQ(d.state().is, DownloadState::downloading) << "a resume fetches no catalog";
    ASSERT_TRUE(waitFor(DownloadState::installed)) << d.state().message.toStdString();
    EXPECT_EQ(readBytes(modelFile("a.gguf")), bytes);
    EXPECT_EQ(catalogRequests(), 1);
    const auto requests = requestsFor("a.gguf");
    ASSERT_EQ(requests.size(), 2);
    // Offsets count from zero, so the number of bytes kept is also the first one still needed.
    // With 200,000 bytes on disk, 0 to 199,999 are there and the request says "bytes=200000-".
    EXPECT_EQ(requests[1].header("range"), "bytes=" + QByteArray::number(kept) + "-");
    // With If-Range a server whose file has changed sends the whole new file with status 200,
    // instead of a rest that doesn't fit the bytes already kept.
    EXPECT_EQ(requests[1].header("if-range"), "\"a-1\"");
    // Sizes are shown in decimal units: 600,000 bytes are 600 KB.
    EXPECT_EQ(lastEntry().purpose, "Resumed downloading the AI model (Model A, 600 KB)");
    EXPECT_EQ(lastEntry().status, 206);
    // The entry counts what this request transferred, not the size of the finished file.
    EXPECT_EQ(lastEntry().bytesReceived, bytes.size() - kept);
    EXPECT_EQ(appLog.lines().value(0), "model download: a.gguf (600000 bytes), resume");
}

// The server closes the connection after 250,000 of 700,000 bytes. Unlike a failed check, this
// keeps the partial file, and the second start() asks for the remaining 450,000 bytes without
// fetching the catalog again.
TEST_F(ModelDownloadTest, ADroppedConnectionIsTriedAgainFromWhereItStopped) {
    const QByteArray bytes = bytesOf(700'000, 5);
    const Model model = serve("a", bytes, 8, {.closeAfter = 250'000});
    serveCatalog({model});
    const LogReader appLog;
    ModelDownload& d = downloader();
    d.start();
    ASSERT_TRUE(waitFor(DownloadState::failed));
    EXPECT_EQ(d.state().message, "The download stopped");
    EXPECT_TRUE(appLog.lines().value(1).startsWith("model download failed: ")) << appLog.lines().join('\n').toStdString();
    EXPECT_TRUE(lastEntry().error.has_value());
    // A transfer that broke off is logged with its error and without a status, even though some of
    // the body had arrived.
    EXPECT_EQ(lastEntry().status, std::nullopt);
    EXPECT_EQ(QFileInfo(modelFile("a.gguf.part")).size(), 250'000);

    // A negative value turns the cut off, so the second request can run to its end.
    server.answerFor("/svc/download/models/a.gguf")->closeAfter = -1;
    d.start();  // Try again
    ASSERT_TRUE(waitFor(DownloadState::installed)) << d.state().message.toStdString();
    EXPECT_EQ(readBytes(modelFile("a.gguf")), bytes);
    EXPECT_EQ(catalogRequests(), 1);
    ASSERT_EQ(requestsFor("a.gguf").size(), 2);
    EXPECT_EQ(requestsFor("a.gguf")[1].header("range"), "bytes=250000-");
}

// The false passed to serve removes both range support and the ETag. Pausing still works, but the
// bytes received so far are of no use, so the next start goes back to the catalog and byte 0.
TEST_F(ModelDownloadTest, AServerThatRefusesRangesPausesAndThenStartsOver) {
    const QByteArray bytes = bytesOf(500'000, 7);
    const Model model = serve("a", bytes, 8, {.bytesPerSecond = 300'000}, false);
    serveCatalog({model});
    ModelDownload& d = downloader();
    d.start();
    ASSERT_TRUE(waitUntil([&] { return d.received() > 0; }, kDownloadWaitMs));
    d.pause();
    ASSERT_TRUE(waitFor(DownloadState::paused));
    EXPECT_EQ(leftovers(), QStringList()) << "nothing to resume from is kept";
    server.answerFor("/svc/download/models/a.gguf")->bytesPerSecond = 0;
    QList<qint64> shown;
    // Records the count at each signal, because the return to 0 is over by the time the install
    // has finished.
    QObject::connect(&d, &ModelDownload::changed, [&] { shown << d.received(); });
    d.start();
    EXPECT_EQ(d.state().is, DownloadState::preparing) << "the catalog again";
    ASSERT_TRUE(waitFor(DownloadState::installed));
    EXPECT_TRUE(shown.contains(0)) << "the count starts again at 0";
    EXPECT_EQ(catalogRequests(), 2);
    EXPECT_EQ(requestsFor("a.gguf").value(1).header("range"), QByteArray());
}

// Each row pairs what the server sends with what the catalog claims. A row without a failure text
// is expected to install. The others must leave no file behind, since bytes that failed their
// check are no base for a resume.
TEST_F(ModelDownloadTest, AFailedCheckLeavesNothingAndTheNextStartBeginsAtByteZero) {
    const QByteArray bytes = bytesOf(300'000, 9);
    // The body goes on for 2,000,000 bytes after the 300,000 the catalog names, so reading has to
    // stop at the limit and not at the end of the body.
    const QByteArray longer = bytes + bytesOf(2'000'000, 1);
    const QByteArray upper = digest(bytes).toUpper().toLatin1();
    const struct {
        const char* why;
        QByteArray served;
        QString sha256;
        int status;
        std::optional<QString> failure;
    } cases[] = {
        {"a digest that differs", bytes, QString(64, '0'), 200, "The file is damaged"},
        {"one byte short", bytes.left(bytes.size() - 1), digest(bytes), 200, "The file has the wrong size"},
        {"a longer body, cut at one byte past the size", longer, digest(bytes), 200, "The file has the wrong size"},
        {"not found", bytes, digest(bytes), 404, "The server answered 404"},
        {"a server error", bytes, digest(bytes), 500, "The server answered 500"},
        {"a digest in capitals", bytes, QString::fromLatin1(upper), 200, std::nullopt},
    };
    for (const auto& c : cases) {
        // The folder, the server's records and the network log outlive each row. The first two are
        // emptied so that the counts and the index of the retry start afresh.
        QDir(models).removeRecursively();
        QDir().mkpath(models);
        server.log.clear();
        server.requests.clear();
        Model model = serve("a", c.served, 8, {.status = c.status});
        // serve described the bytes actually sent; these two lines make the catalog describe the
        // intended file instead. In the short row the catalog says 300,000 bytes while the server
        // sends 299,999.
        model.bytes = bytes.size();
        model.sha256 = c.sha256;
        serveCatalog({model});
        const LogReader appLog;
        ModelDownload& d = downloader();
        d.start();
        // Waits for either outcome, so a row that ends the wrong way fails at the comparison below
        // and not after the full time limit.
        ASSERT_TRUE(waitUntil([&] { return d.state().is == DownloadState::failed || d.state().is == DownloadState::installed; }, kDownloadWaitMs))
            << c.why;
        EXPECT_EQ(leftovers(), QStringList()) << c.why;
        if (!c.failure) {
            EXPECT_EQ(d.state().is, DownloadState::installed) << c.why;
            continue;
        }
        // The short and the long body have a wrong digest too, yet the size is what gets reported.
        EXPECT_EQ(d.state(), DownloadState::failure(*c.failure)) << c.why;
        EXPECT_FALSE(QFileInfo::exists(modelFile("a.gguf"))) << c.why;
        // With status 200 a body was there to check, so the reason is in the app log. For an error
        // status the network log entry is looked at instead.
        if (c.status == 200)
            EXPECT_EQ(appLog.lines().value(1), "model download: a.gguf failed its check: " + *c.failure) << c.why;
        else
            EXPECT_EQ(lastEntry().status, c.status) << c.why;
        d.start();  // Try again: no resume data, so the catalog and the whole file
        ASSERT_TRUE(waitUntil([&] { return requestsFor("a.gguf").size() == 2; }, kDownloadWaitMs)) << c.why;
        EXPECT_EQ(requestsFor("a.gguf")[1].header("range"), QByteArray()) << c.why;
        EXPECT_EQ(catalogRequests(), 2) << c.why;
        // Lets the second attempt finish before the next row empties the folder under it.
        waitUntil([&] { return !d.state().busy(); }, kDownloadWaitMs);
    }
}

// Starts with a valid cached catalog and offers a series of bad ones. After each, the file on disk
// and the list in memory must still be the old ones.
TEST_F(ModelDownloadTest, RejectedCatalogsLeaveTheCacheAndTheLoadedCatalogAlone) {
    const Model cached = serve("old", bytesOf(1000, 1));
    const QByteArray cache = catalogJson({cached});
    writeBytes(dir.filePath("models-manifest.json"), cache);
    // The same valid catalog serves as the body in several rows, so that a single property is
    // wrong in each: the status, the spelling of a number or the length.
    const QByteArray good = catalogJson({cached});
    const struct {
        const char* why;
        LocalHttpServer::Answer answer;
        QString logged;
    } cases[] = {
        {"not found", {404, good}, "model download: manifest failed (404, bad data)"},
        {"no models", {200, R"({"models":[]})"}, "model download: manifest failed (200, bad data)"},
        {"bytes as a fraction", {200, QByteArray(good).replace("\"bytes\":1000", "\"bytes\":1000.0")},
         "model download: manifest failed (200, bad data)"},
        {"over 1 MiB", {200, QByteArray(2 << 20, ' ') + good}, "model download: manifest failed (200, bad data)"},
        {"not JSON", {200, "<html>"}, "model download: manifest failed (200, bad data)"},
    };
    for (const auto& c : cases) {
        server.answer(kCatalogPath, c.answer);
        const LogReader appLog;
        ModelDownload& d = downloader();
        ASSERT_EQ(d.catalog(), QList<Model>{cached}) << "the cached catalog loads";
        // A choice that the cached catalog doesn't contain.
        settings.setModelChoice("other");
        d.start();
        ASSERT_TRUE(waitFor(DownloadState::failed)) << c.why;
        EXPECT_EQ(d.state().message, "The download list isn't available") << c.why;
        EXPECT_EQ(appLog.lines(), QStringList{c.logged}) << c.why;
        EXPECT_EQ(readBytes(dir.filePath("models-manifest.json")), cache) << c.why;
        EXPECT_EQ(d.catalog(), QList<Model>{cached}) << c.why;
        EXPECT_EQ(lastEntry().status, c.answer.status) << c.why;
    }
    // With no address nothing is asked or logged.
    qunsetenv("QUILLMORE_DOWNLOAD_BASE");
    // The network log still holds the entries of the rows above, so the count is compared with
    // this value and not with zero.
    const qsizetype entries = log.entries().size();
    ModelDownload& d = downloader();
    d.start();
    // Checked without waiting: with no address, start() fails before it returns.
    EXPECT_EQ(d.state(), DownloadState::failure("No download address in this build"));
    EXPECT_EQ(log.entries().size(), entries);
}

TEST_F(ModelDownloadTest, AServiceThatCannotBeReachedMeansNoConnection) {
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Once the socket is closed again, a connection to
    // that port is refused at once, with no need for a long timeout.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();  // nobody listens there any more
    qputenv("QUILLMORE_DOWNLOAD_BASE", QString("http://127.0.0.1:%1/").arg(port).toUtf8());
    const LogReader appLog;
    ModelDownload& d = downloader();
    d.start();
    ASSERT_TRUE(waitFor(DownloadState::failed));
    EXPECT_EQ(d.state().message, "No internet connection");
    // The 0 stands where an HTTP status would be, because no answer came.
    EXPECT_TRUE(appLog.lines().value(0).startsWith("model download: manifest failed (0, ")) << appLog.lines().join('\n').toStdString();
    EXPECT_TRUE(lastEntry().error.has_value());
    EXPECT_EQ(lastEntry().status, std::nullopt);
}

// The catalog is already cached on disk, so startIfNeeded can match files to models without asking
// the server. Each row sets the choice and the files present, and checks only whether something
// starts.
TEST_F(ModelDownloadTest, TheLaunchDownloadsOnlyWhatIsMissing) {
    const Model small = serve("small", bytesOf(2000, 1), 8);
    const Model large = serve("large", bytesOf(3000, 2), 32);
    const QByteArray catalog = catalogJson({small, large});
    const struct {
        const char* why;
        QString choice;
        QStringList present;
        bool forced;
        bool starts;
    } cases[] = {
        {"auto with a catalog model", "auto", {"small.gguf"}, false, false},
        {"auto with a file the catalog does not name", "auto", {"mine.gguf"}, false, false},
        {"a chosen model that is missing, another installed", "large", {"small.gguf"}, false, true},
        {"a chosen model that is there", "large", {"large.gguf"}, false, false},
        {"no model at all", "auto", {}, false, true},
        {"QUILLMORE_MODEL names a model", "large", {}, true, false},
    };
    for (const auto& c : cases) {
        QDir(models).removeRecursively();
        QDir().mkpath(models);
        // One byte is enough: a file counts as present by its name, and its content isn't compared
        // with the catalog here.
        for (const QString& name : c.present) writeBytes(modelFile(name), "x");
        writeBytes(dir.filePath("models-manifest.json"), catalog);
        settings.setModelChoice(c.choice);
        if (c.forced) qputenv("QUILLMORE_MODEL", "/models/forced.gguf");
        ModelDownload& d = downloader();
        d.startIfNeeded();
        // Cleared straight after the call that reads it, so it can't affect the next row.
        qunsetenv("QUILLMORE_MODEL");
        EXPECT_EQ(d.state().is != DownloadState::idle, c.starts) << c.why;
        // No catalog is served in this test, so how a started attempt ends isn't checked. It only
        // has to be over before the folder is emptied again.
        waitUntil([&] { return !d.state().busy(); }, kDownloadWaitMs);
    }
}

// The file's content matches neither the size nor the digest in the catalog, and it is activated
// all the same: a file the user put there is taken by its name, without a check. The installed
// callback still runs once.
TEST_F(ModelDownloadTest, AFileAlreadyThereWhenTheCatalogArrivesIsActivatedWithoutADownload) {
    const Model model = serve("a", bytesOf(1000, 1));
    serveCatalog({model});
    writeBytes(modelFile("a.gguf"), "hand placed");
    settings.setModelChoice("a");
    ModelDownload& d = downloader();  // no cached catalog: the chosen model's file cannot be known yet
    d.startIfNeeded();
    EXPECT_EQ(d.state().is, DownloadState::preparing);
    ASSERT_TRUE(waitFor(DownloadState::installed));
    EXPECT_EQ(installedCalls, 1);
    EXPECT_TRUE(requestsFor("a.gguf").isEmpty());
    EXPECT_EQ(readBytes(modelFile("a.gguf")), "hand placed");
}

TEST_F(ModelDownloadTest, ChoicesDuringADownload) {
    const Model a = serve("a", bytesOf(600'000, 1), 8, {.bytesPerSecond = 200'000});
    const Model b = serve("b", bytesOf(4000, 2), 16);
    serveCatalog({a, b});
    // With 8 GB the automatic choice is model a, since b asks for 16. Choosing b by name later
    // works regardless of that.
    ModelDownload& d = downloader(8);
    d.start();
    ASSERT_TRUE(waitUntil([&] { return d.received() > 0; }, kDownloadWaitMs));

    EXPECT_TRUE(ModelChoiceMenu::shows(d)) << "two models, one downloading";
    d.choose("a");  // the model being downloaded: nothing is interrupted
    EXPECT_EQ(d.state().is, DownloadState::downloading);
    EXPECT_EQ(requestsFor("a.gguf").size(), 1);
    EXPECT_EQ(settings.modelChoice(), "a");

    d.choose("b");  // another: the attempt is cancelled and the other starts from the catalog
    // Entry 0 is the catalog and entry 1 the download of a. There is no wait before this line, so
    // the cancellation has to be logged before choose() returns.
    EXPECT_EQ(log.entries()[1].error, QString("Cancelled"));
    EXPECT_EQ(d.state().is, DownloadState::preparing);
    // A cancelled attempt drops its bytes, while a paused one keeps them.
    EXPECT_EQ(leftovers(), QStringList());
    ASSERT_TRUE(waitFor(DownloadState::installed));
    EXPECT_EQ(d.model(), b);
    EXPECT_EQ(settings.modelChoice(), "b");
    EXPECT_FALSE(ModelChoiceMenu::shows(d)) << "nothing under way";

    time.advance(1000);  // progress is shown again once a quarter of a second has passed
    d.choose("a");  // and back, paused this time, then b again: the paused rest is thrown away
    // The state is part of the condition because received() may still hold the count of b, which
    // has just finished.
    ASSERT_TRUE(waitUntil([&] { return d.state().is == DownloadState::downloading && d.received() > 0; }, kDownloadWaitMs));
    d.pause();
    ASSERT_TRUE(waitFor(DownloadState::paused));
    // Makes sure that there is a paused rest at all; otherwise its absence after the next choice
    // would mean nothing.
    ASSERT_TRUE(QFileInfo::exists(modelFile("a.gguf.part")));
    d.choose("b");
    EXPECT_FALSE(QFileInfo::exists(modelFile("a.gguf.part")));
    ASSERT_TRUE(waitFor(DownloadState::installed)) << "b is there already";
}

// Answers for an attempt the user has since replaced change nothing of the newer one.
TEST_F(ModelDownloadTest, LateResultsOfAReplacedAttemptLeaveTheNewOneAlone) {
    const QByteArray aBytes = bytesOf(200'000, 1);
    const struct {
        const char* why;
        bool aPasses;
    } checks[] = {{"a passed check", true}, {"a failed check", false}};
    for (const auto& c : checks) {
        QDir(models).removeRecursively();
        QDir().mkpath(models);
        settings.setModelChoice("auto");
        Model a = serve("a", aBytes, 8);
        // An impossible digest makes the late check of a fail, while the download itself still
        // completes.
        if (!c.aPasses) a.sha256 = QString(64, 'f');
        // At this rate b needs about nine seconds, so it is still downloading when the held check
        // of a is let go.
        const Model b = serve("b", bytesOf(900'000, 2), 16, {.bytesPerSecond = 100'000});
        serveCatalog({a, b});
        ModelDownload& d = downloader(8);
        // Built in place because it can't be copied or moved: the pool's task holds a pointer to
        // it. It exists before the start, so the check of a queues behind the gate.
        std::optional<HeldChecks> held(std::in_place);
        d.start();
        ASSERT_TRUE(waitFor(DownloadState::verifying)) << c.why;
        d.choose("b");
        ASSERT_TRUE(waitUntil([&] { return d.state().is == DownloadState::downloading; }, kDownloadWaitMs)) << c.why;
        held->release();
        // The temporary name disappears either way, renamed after a passed check or deleted after
        // a failed one.
        ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(modelFile("a.gguf.download")); }, kDownloadWaitMs)) << c.why;
        // Delivers results that are already posted. Without this the checks below could pass
        // merely because the late answer hadn't arrived yet.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.state().is, DownloadState::downloading) << c.why;
        EXPECT_EQ(d.model(), b) << c.why;
        EXPECT_EQ(installedCalls, 0) << c.why;
        EXPECT_EQ(QFileInfo::exists(modelFile("a.gguf")), c.aPasses) << c.why << ": a passed file takes its name";
        // Ends the attempt for b before the next row empties the folder.
        server.answerFor("/svc/download/models/b.gguf")->bytesPerSecond = 0;
        d.pause();
        waitFor(DownloadState::paused);
    }

    // A pause answered after the user moved to another model.
    QDir(models).removeRecursively();
    QDir().mkpath(models);
    settings.setModelChoice("auto");
    const Model a = serve("a", bytesOf(600'000, 1), 8, {.bytesPerSecond = 200'000});
    const Model b = serve("b", bytesOf(600'000, 2), 16, {.bytesPerSecond = 200'000});
    serveCatalog({a, b});
    ModelDownload& d = downloader(8);
    d.start();
    ASSERT_TRUE(waitUntil([&] { return d.received() > 0; }, kDownloadWaitMs));
    d.pause();
    // No events run between the pause and this call, so the answer to the pause is still
    // outstanding when the model changes.
    d.choose("b");  // before the pause's answer arrives
    // The model is checked along with the state, because the download of a was in the same state a
    // moment ago.
    ASSERT_TRUE(waitUntil([&] { return d.state().is == DownloadState::downloading && d.model() == b; }, kDownloadWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.state().is, DownloadState::downloading) << "the late answer pauses nothing";
}

// Model b arrives by download, a.gguf and mine.gguf by hand. Only b may go when c takes over.
// Being named in the catalog isn't enough: a.gguf is in it and stays.
TEST_F(ModelDownloadTest, ActivationRemovesOnlyTheOtherModelsThisAppInstalled) {
    const Model a = serve("a", bytesOf(3000, 1), 8);
    const Model b = serve("b", bytesOf(5000, 2), 16);
    const Model c = serve("c", bytesOf(7000, 3), 32);
    serveCatalog({a, b, c});
    ModelDownload& d = downloader(64);
    settings.setModelChoice("b");
    d.start();
    ASSERT_TRUE(waitFor(DownloadState::installed));
    writeBytes(modelFile("a.gguf"), "copied in by hand");
    writeBytes(modelFile("mine.gguf"), "not in the catalog");
    const LogReader appLog;
    d.choose("c");
    ASSERT_TRUE(waitFor(DownloadState::installed));
    EXPECT_FALSE(QFileInfo::exists(modelFile("b.gguf"))) << "installed by this app";
    EXPECT_EQ(readBytes(modelFile("a.gguf")), "copied in by hand");
    EXPECT_TRUE(QFileInfo::exists(modelFile("mine.gguf")));
    EXPECT_TRUE(appLog.lines().contains("model download: removed b.gguf"));
    EXPECT_FALSE(appLog.lines().contains("model download: removed a.gguf"));

    // A file this app installed that the user has since replaced by another of the same name stays too.
    writeBytes(modelFile("c.gguf"), "replaced");
    d.choose("b");
    ASSERT_TRUE(waitFor(DownloadState::installed));
    EXPECT_EQ(d.model(), b);
    EXPECT_EQ(readBytes(modelFile("c.gguf")), "replaced");
}

TEST_F(ModelDownloadTest, AFailedInstallKeepsWhatWasThere) {
    const Model a = serve("a", bytesOf(3000, 1), 8);
    const Model b = serve("b", bytesOf(5000, 2), 16);
    serveCatalog({a, b});
    writeBytes(modelFile("a.gguf"), "the model in use");
    settings.setModelChoice("b");
    ModelDownload& d = downloader(64);
    // Holding the check opens a gap between the finished download and the rename, in which the
    // test can block the final name.
    std::optional<HeldChecks> held(std::in_place);
    d.start();
    ASSERT_TRUE(waitFor(DownloadState::verifying));
    // The final name is taken by something a rename cannot replace.
    ASSERT_TRUE(QDir(models).mkpath("b.gguf/inside"));
    held->release();
    ASSERT_TRUE(waitFor(DownloadState::failed));
    EXPECT_EQ(d.state().message, "Couldn't install the model: Is a directory");
    EXPECT_EQ(readBytes(modelFile("a.gguf")), "the model in use");
    EXPECT_TRUE(QFileInfo(modelFile("b.gguf")).isDir());
    EXPECT_EQ(installedCalls, 0);
}

// Nothing was started and no catalog is cached, so there is no model size to divide by, and the
// answer has to be a plain 0.
TEST_F(ModelDownloadTest, FractionIsCappedAndZeroWithoutAModel) {
    ModelDownload& d = downloader();
    EXPECT_EQ(d.fraction(), 0.0);
    EXPECT_FALSE(d.isVisible());
}

// The models folder on a small file system of its own, smaller than the model.
TEST_F(ModelDownloadTest, AFullDiskIsReportedAndKeepsTheOldModel) {
    QTemporaryDir small;
    // The size option gives 8,388,608 bytes, about half of what the model needs. Mounting requires
    // root.
    const bool mounted = ::mount("tmpfs", QFile::encodeName(small.path()).constData(), "tmpfs", 0, "size=8m") == 0;
    QUILLMORE_REQUIRE(mounted, "a tmpfs of our own (the tests run as root)");
    // Declared after the temporary folder, so it runs before that folder is deleted. The
    // ModelDownload belongs to the fixture and is still alive then; the lazy unmount succeeds even
    // if a file is still open.
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(small.path()).constData(), MNT_DETACH); });
    // Has to come before downloader(), which passes this path on, and before modelFile is used.
    models = small.filePath("models");
    QDir().mkpath(models);
    writeBytes(modelFile("old.gguf"), "the model in use");
    const QByteArray bytes = readBytes(QString(QUILLMORE_TEST_MODEL_DIR) + "/zero.gguf");
    // If the model ever became small enough to fit, the disk would not fill up and the test would
    // check nothing.
    ASSERT_GT(bytes.size(), 8 << 20);
    const Model model = serve("zero", bytes);
    serveCatalog({model});
    ModelDownload& d = downloader();
    d.start();
    ASSERT_TRUE(waitFor(DownloadState::failed));
    EXPECT_EQ(d.state().message, "Couldn't save the model: No space left on device");
    // Unlike after a dropped connection, the partial file is deleted, which also gives the space
    // back.
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(readBytes(modelFile("old.gguf")), "the model in use");
    EXPECT_EQ(lastEntry().error, QString("No space left on device"));
}
