// Our update framework against a feed served from 127.0.0.1: the feed's form, version order, the
// signature check, the schedule, and every path of a check and an update session, including a
// download whose signature does not verify and is therefore never installed.
#include "base/Log.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "support/EngineHarness.h"
#include "support/LocalHttpServer.h"
#include "updates/ArchiveInstaller.h"
#include "updates/FeedUpdater.h"
#include "updates/UpdateFeed.h"
#include "updates/UpdateSignature.h"
#include "updates/Updater.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sodium.h>

using namespace quillmore;
using quillmore::testing::LocalHttpServer;
using quillmore::testing::waitUntil;

namespace {

// A signing key pair like the developers' own.
struct Keys {
    // Both buffers get their full size up front, because crypto_sign_keypair writes through raw
    // pointers and cannot grow a QByteArray.
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, 0);
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, 0);
    Keys() {
        // sodium_init returns 1 when the library is already set up, so only a negative value is a
        // failure. That lets one process make several Keys.
        if (sodium_init() < 0) std::abort();
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    // Makes a detached signature, which holds only the 64 signature bytes and not the message. The
    // length output is passed as nullptr because the length is the fixed crypto_sign_BYTES.
    QByteArray sign(const QByteArray& bytes) const {
        QByteArray signature(crypto_sign_BYTES, 0);
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature;
    }
};

// Builds one feed entry in the form UpdateFeed::parse reads. The display version is derived from
// the version, so "57" is shown as "0.57", and the raw signature bytes travel as base64.
QJsonObject entry(const QString& version, const QString& url, const QByteArray& signature, qint64 length = 0) {
    QJsonObject object{{"version", version}, {"displayVersion", "0." + version}, {"url", url},
                       {"signature", QString::fromLatin1(signature.toBase64())}, {"notes", "Fixes <b>things</b>."}};
    // A length of 0 leaves the key out of the entry altogether, which parse reports as a
    // contentLength of 0. The cast is there because JSON numbers are doubles.
    if (length) object.insert("length", double(length));
    return object;
}

QByteArray feedOf(const QJsonArray& updates) { return QJsonDocument(QJsonObject{{"updates", updates}}).toJson(); }

// Writes each call down as one string, in order, so a test can compare a whole session with a
// list. It never answers by itself: the test plays the user by calling reply with true or false.
class FakeDriver final : public UpdateUserDriver {
public:
    QStringList shown;  // "found 0.57", "up to date", "progress …", "error …", "dismissed"
    // Empty until an update has been shown, and calling an empty std::function throws. It stays
    // set after an answer, so a test can answer the same window twice.
    std::function<void(bool)> reply;
    QString current;  // the version the window says the user has
    void showUpdateFound(const UpdateItem& item, const QString& have, std::function<void(bool)> r) override {
        shown << "found " + item.displayVersion;
        current = have;
        reply = std::move(r);
    }
    void showUpToDate(const QString& have) override {
        shown << "up to date";
        current = have;
    }
    void showProgress(const QString& stage) override { shown << "progress " + stage; }
    void showError(const QString& message) override { shown << "error " + message; }
    void dismiss() override { shown << "dismissed"; }
    // Gives an empty string before the first call, so the startsWith conditions in the waits are
    // simply false then.
    QString last() const { return shown.isEmpty() ? QString() : shown.last(); }
};

// Reads the archive while install runs, because the updater deletes the download before the
// session is over. The path alone would tell a test nothing afterwards.
class FakeInstaller final : public UpdateInstaller {
public:
    QList<QByteArray> installed;  // the archives' bytes
    std::optional<QString> error;
    Result install(const QString& archive, const UpdateItem&) override {
        QFile file(archive);
        if (file.open(QIODevice::ReadOnly)) installed.append(file.readAll());
        // The bytes are recorded before this return, so an installation set to fail still counts
        // as attempted in installed.
        if (error) return {std::nullopt, error};
        return {QString("/opt/Quillmore/Quillmore"), std::nullopt};
    }
};

// Connects a real FeedUpdater and Updater to a local server, manual time, and a fake window and
// installer. The two updaters are declared last so that they are destroyed first, while the
// objects they work with still exist. Updater goes before the FeedUpdater whose raw pointer it
// holds.
class FeedUpdaterTest : public ::testing::Test {
protected:
    // Kept apart from the fixture's construction so that a test can first set the feed, the
    // settings or inFront. With the default "56" the user is told they have "0.56", and an entry
    // "57" is newer.
    void make(QByteArray key, const QString& current = "56") {
        updates = std::make_unique<FeedUpdater>(
            FeedUpdater::Options{server.url("/feed.json"), std::move(key), current, dir.filePath("updates"),
                                 "0." + current},
            settings,
            time, time, driver, installer, [this](const QString& exe) { relaunched = exe; },
            [this] { return inFront; });
        updater = std::make_unique<Updater>(updates.get(), nullptr);
        updater->start();
    }
    // Replaces the server's answer for the feed address, so a test can change the feed between two
    // checks of the same updater.
    void serveFeed(const QJsonArray& updates) { server.answer("/feed.json", {200, feedOf(updates)}); }
    void serveArchive(const QByteArray& bytes) { server.answer("/Quillmore-57.tar.gz", {200, bytes}); }
    QString archiveUrl() const { return server.url("/Quillmore-57.tar.gz").toString(); }
    bool settled() const { return updates->canCheckForUpdates(); }
    // Waits until a check or download under way has come back.
    void waitForNetwork() { ASSERT_TRUE(waitUntil([&] { return networkDone(); })); }
    // A check can end in two ways: the updater is ready for another one, or the window shows an
    // update and waits for an answer, during which canCheckForUpdates stays false. A silent
    // scheduled check leaves last() empty, so readiness alone decides there. A "progress" line
    // means work is still under way.
    bool networkDone() const {
        const QString last = driver.last();
        return !last.startsWith("progress") && (updates->canCheckForUpdates() || last.startsWith("found"));
    }

    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    ManualTime time;
    LocalHttpServer server;
    FakeDriver driver;
    FakeInstaller installer;
    Keys keys;
    // The lambda given to the updater reads this through the fixture when it is called, so the
    // value at that moment counts and not the one at make.
    bool inFront = false;
    // Holds the path given to the relaunch callback. As long as it is empty, no restart was asked
    // for.
    std::optional<QString> relaunched;
    std::unique_ptr<FeedUpdater> updates;
    std::unique_ptr<Updater> updater;
};

}  // namespace

TEST(UpdateFeed, ReadsEntriesAndSkipsThoseItCannotTrust) {
    // Has the 64 bytes of a real Ed25519 signature but signs nothing. Parsing looks at the form of
    // a signature only, and whether it verifies is decided once the file is downloaded.
    const QByteArray signature(64, 's');
    const QUrl feed("https://updates.example.org/q/feed.json");
    QJsonArray updates{
        entry("57", "https://updates.example.org/q/Quillmore-57.tar.gz", signature, 1234),
        entry("58", "Quillmore-58.tar.gz", signature),                        // relative to the feed
        entry("59", "http://updates.example.org/q/Quillmore-59.tar.gz", signature),  // not secure
        entry("60", "https://updates.example.org/q/60.tar.gz", QByteArray(10, 's')),  // no real signature
        entry("", "https://updates.example.org/q/x.tar.gz", signature),
        QJsonValue("not an entry"),
    };
    QString error;
    const auto items = UpdateFeed::parse(feedOf(updates), feed, &error);
    ASSERT_TRUE(items);
    // Of the six entries only "57" and "58" remain, in the feed's order. One bad entry is skipped
    // and does not spoil the rest of the feed.
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ((*items)[0].version, "57");
    EXPECT_EQ((*items)[0].displayVersion, "0.57");
    EXPECT_EQ((*items)[0].contentLength, 1234);
    EXPECT_EQ((*items)[0].signature, signature);
    EXPECT_EQ((*items)[0].notes, "Fixes <b>things</b>.");
    EXPECT_EQ((*items)[1].url, QUrl("https://updates.example.org/q/Quillmore-58.tar.gz"));
    EXPECT_EQ((*items)[1].contentLength, 0);

    // Unlike a bad entry, a document of the wrong shape fails as a whole: empty input, an array at
    // the root, "updates" as an object, and text that is not JSON.
    for (const char* bad : {"", "[]", "{\"updates\": {}}", "not json"}) {
        // Emptied each round, so the message of the previous input cannot satisfy the comparison
        // below.
        error.clear();
        EXPECT_FALSE(UpdateFeed::parse(bad, feed, &error)) << bad;
        EXPECT_EQ(error, "The update feed could not be read.");
    }
}

TEST(UpdateFeed, VersionsCompareByTheirNumbers) {
    // Parts are compared as numbers, so "1.10" is above "1.9" because 10 > 9, where plain text
    // order would say the opposite. With an equal beginning the longer version wins: "1.0" is
    // above "1". Letters still count, as in "1.2b" against "1.2a".
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.10", "1.9", 1}, {"1.2", "1.2.1", -1}, {"57", "56", 1},   {"0.1.56", "0.1.56", 0},
        {"2", "10", -1},    {"1.2b", "1.2a", 1},  {"1.0", "1", 1},
    };
    for (const auto& c : cases) {
        const int order = UpdateFeed::compareVersions(c.a, c.b);
        // compareVersions promises only a sign, so the result is reduced to -1, 0 or 1. A result
        // of 3 gives 1 - 0 = 1, and -2 gives 0 - 1 = -1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " vs " << c.b;
    }
    const QByteArray s(64, 's');
    // The newest item stands in the middle, so picking simply the first or the last entry would
    // fail.
    QList<UpdateItem> items{{"a", "55", 0, {}, s, {}}, {"b", "58", 0, {}, s, {}}, {"c", "57", 0, {}, s, {}}};
    EXPECT_EQ(UpdateFeed::newest(items, "56")->version, "58");
    // An equal version is not an update: with "58" installed, the entry "58" is not offered and
    // the result is empty.
    EXPECT_FALSE(UpdateFeed::newest(items, "58"));
}

TEST(UpdateFeed, SecureAddresses) {
    // Plain http is accepted for the loopback hosts only, which is what lets these tests use a
    // feed from 127.0.0.1.
    for (const char* good : {"https://updates.example.org/f.json", "http://127.0.0.1:8080/f.json", "http://localhost/f",
                             "http://[::1]/f"})
        EXPECT_TRUE(UpdateFeed::isSecureAddress(QUrl(good))) << good;
    // Loopback does not excuse another scheme, as the ftp address shows, and https without a host
    // is refused too.
    for (const char* bad : {"http://updates.example.org/f.json", "ftp://127.0.0.1/f", "file:///tmp/f", "https:///f", ""})
        EXPECT_FALSE(UpdateFeed::isSecureAddress(QUrl(bad))) << bad;
}

TEST(UpdateSignature, OnlyTheDevelopersSignatureOfTheVeryFileVerifies) {
    QTemporaryDir dir;
    // Two independent pairs, so a signature can be perfectly valid and still come from the wrong
    // key.
    const Keys keys, other;
    const QByteArray bytes = "the update archive";
    const QString file = dir.filePath("update.tar.gz");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // Closing writes out QFile's buffer. Verification opens the file by its path and would
    // otherwise see fewer bytes than were signed.
    out.close();
    EXPECT_TRUE(UpdateSignature::verify(file, keys.sign(bytes), keys.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(file, other.sign(bytes), keys.publicKey)) << "signed by someone else";
    EXPECT_FALSE(UpdateSignature::verify(file, keys.sign("another file"), keys.publicKey));
    // One byte short of the 64 of a signature, and on the next line one short of the 32 of a
    // public key. libsodium takes raw pointers without lengths, so sizes have to be checked before
    // it is called.
    EXPECT_FALSE(UpdateSignature::verify(file, keys.sign(bytes).left(63), keys.publicKey));
    EXPECT_FALSE(UpdateSignature::verify(file, keys.sign(bytes), keys.publicKey.left(31)));
    EXPECT_FALSE(UpdateSignature::verify(dir.filePath("missing"), keys.sign(bytes), keys.publicKey));

    EXPECT_EQ(UpdateSignature::publicKey(QString::fromLatin1(keys.publicKey.toBase64())), keys.publicKey);
    // Eight base64 characters hold at most six bytes, far fewer than the 32 of a public key.
    // Well-formed base64 is therefore not enough.
    EXPECT_FALSE(UpdateSignature::publicKey("c2hvcnQ="));
    EXPECT_FALSE(UpdateSignature::publicKey("not base64 at all!"));
}

TEST_F(FeedUpdaterTest, WithoutAValidKeyNothingStarts) {
    // Twelve bytes are no public key, so neither a check asked for by hand nor three days of
    // schedule may reach the server.
    make(QByteArray(12, 'k'));
    EXPECT_FALSE(updates->canCheckForUpdates());
    updates->checkForUpdates();
    time.advance(3 * 24 * 3600'000LL);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(FeedUpdaterTest, AUserCheckWithNothingNewSaysSo) {
    // The signature does not match any archive, which is harmless here: the entry has the
    // installed version, so nothing is downloaded or verified.
    serveFeed({entry("56", archiveUrl(), keys.sign("x"))});
    make(keys.publicKey);
    ASSERT_TRUE(waitUntil([&] { return updater->canCheck(); }));
    updater->checkNow();
    // Looked at before any waiting, so the updater must count as busy from the moment the check is
    // asked for and not only once the server answers.
    EXPECT_FALSE(updates->canCheckForUpdates()) << "no second check while one runs";
    waitForNetwork();
    EXPECT_EQ(driver.shown, (QStringList{"progress Checking for updates…", "up to date"}));
    EXPECT_EQ(driver.current, "0.56") << "people are shown the version they know, not the build number";
    EXPECT_EQ(server.requests, (QStringList{"/feed.json?manual=1"}));
    // Manual time stands still unless it is advanced, so the stored time can be compared exactly.
    EXPECT_EQ(settings.lastUpdateCheck(), time.now());
}

TEST_F(FeedUpdaterTest, AnUpdateTheUserInstallsIsDownloadedVerifiedInstalledAndStarted) {
    const QByteArray archive = "signed update archive";
    serveArchive(archive);
    // The entry older than the installed "56" comes first, so the updater has to choose by version
    // and not by position. The length equals the archive's real size, which the download check
    // accepts.
    serveFeed({entry("55", archiveUrl(), keys.sign("old")), entry("57", archiveUrl(), keys.sign(archive), archive.size())});
    make(keys.publicKey);
    updates->checkForUpdates();
    waitForNetwork();
    EXPECT_EQ(driver.last(), "found 0.57");
    EXPECT_EQ(driver.current, "0.56");
    ASSERT_TRUE(driver.reply);
    driver.reply(true);
    // Also ends on an error, so a failed session shows up in the expectations below at once and
    // not as a timeout.
    ASSERT_TRUE(waitUntil([&] { return relaunched.has_value() || driver.last().startsWith("error"); }));
    EXPECT_EQ(installer.installed, (QList<QByteArray>{archive}));
    EXPECT_EQ(relaunched, "/opt/Quillmore/Quillmore");
    EXPECT_EQ(driver.last(), "dismissed");
    EXPECT_TRUE(QDir(dir.filePath("updates")).isEmpty()) << "the download is not left behind";
    EXPECT_TRUE(updates->canCheckForUpdates());
}

TEST_F(FeedUpdaterTest, ADownloadWhoseSignatureDoesNotVerifyIsNeverInstalled) {
    const Keys stranger;
    const QByteArray archive = "tampered update archive";
    serveArchive(archive);
    // Each case breaks one half of the check: the right bytes under the wrong key, then the right
    // key over other bytes.
    const struct {
        const char* what;
        QByteArray signature;
    } cases[] = {
        {"signed by another key", stranger.sign(archive)},
        {"signature of another file", keys.sign("the real archive")},
    };
    for (const auto& c : cases) {
        serveFeed({entry("57", archiveUrl(), c.signature)});
        make(keys.publicKey);
        // The driver outlives make, so the error of the first round has to go before the second
        // round looks at last().
        driver.shown.clear();
        updates->checkForUpdates();
        waitForNetwork();
        ASSERT_EQ(driver.last(), "found 0.57") << c.what;
        driver.reply(true);
        ASSERT_TRUE(waitUntil([&] { return driver.last().startsWith("error"); })) << c.what;
        EXPECT_EQ(driver.last(), "error This update is not signed by Quillmore's developers, so it was not installed.");
        EXPECT_TRUE(installer.installed.isEmpty()) << c.what;
        EXPECT_FALSE(relaunched) << c.what;
        EXPECT_TRUE(QDir(dir.filePath("updates")).isEmpty()) << "a refused download is deleted";
        EXPECT_TRUE(updates->canCheckForUpdates());
    }
    // Flushed so that the refusal is in app.log before the file is read. It has to be the last
    // line, which means nothing is logged after it.
    Log::flush();
    const QStringList lines = quillmore::testing::readLines(QDir(Log::directory()).filePath("app.log"));
    EXPECT_TRUE(lines.last().endsWith(" update: the signature of 0.57 (57) did not verify; not installed"));
}

TEST_F(FeedUpdaterTest, FailuresOfTheDownloadAndTheInstallationAreShown) {
    // The server was given no answer for this path, so the feed and the window work as usual and
    // only the download fails.
    serveFeed({entry("57", server.url("/missing.tar.gz").toString(), keys.sign("x"))});
    make(keys.publicKey);
    updates->checkForUpdates();
    waitForNetwork();
    driver.reply(true);
    ASSERT_TRUE(waitUntil([&] { return driver.last().startsWith("error"); }));
    EXPECT_TRUE(driver.last().startsWith("error The update could not be downloaded."));
    EXPECT_TRUE(installer.installed.isEmpty());

    const QByteArray archive = "archive";
    serveArchive(archive);
    // The archive has 7 bytes and the feed says 3. Its signature is correct, so the size alone has
    // to stop the session.
    serveFeed({entry("57", archiveUrl(), keys.sign(archive), 3)});  // longer than the feed says
    updates->checkForUpdates();
    waitForNetwork();
    driver.reply(true);
    // The error of the previous session cannot end this wait, because the "found" line was
    // recorded after it. The same holds for the last session below.
    ASSERT_TRUE(waitUntil([&] { return driver.last().startsWith("error"); }));
    EXPECT_EQ(driver.last(), "error The update could not be downloaded. The download is larger than the feed says.");

    serveFeed({entry("57", archiveUrl(), keys.sign(archive))});
    // Set after make and still effective, since the updater works with the fixture's own
    // installer. The signature is valid here, so the session gets as far as the installation.
    installer.error = "no room";
    updates->checkForUpdates();
    waitForNetwork();
    driver.reply(true);
    ASSERT_TRUE(waitUntil([&] { return driver.last().startsWith("error"); }));
    EXPECT_EQ(driver.last(), "error The update could not be installed. no room");
    EXPECT_FALSE(relaunched);
}

TEST_F(FeedUpdaterTest, LaterEndsTheSession) {
    serveFeed({entry("57", archiveUrl(), keys.sign("x"))});
    make(keys.publicKey);
    updates->checkForUpdates();
    waitForNetwork();
    EXPECT_FALSE(updates->canCheckForUpdates()) << "the window waits for an answer";
    driver.reply(false);
    // The session ends within the reply itself, with no waiting in between.
    EXPECT_TRUE(updates->canCheckForUpdates());
    driver.reply(true);  // a second answer from the same window
    // The one request is the feed. Neither the refusal nor the late second answer may fetch the
    // archive.
    EXPECT_EQ(server.requests.size(), 1) << "nothing is downloaded";
}

TEST_F(FeedUpdaterTest, AScheduledCheckLeavesTheUpdateToTheCardUntilTheUserAsks) {
    serveFeed({entry("57", archiveUrl(), keys.sign("x"))});
    make(keys.publicKey);
    updates->check(UpdateCheckKind::scheduled);
    // Waits for the card's version and not for the driver, because with the app behind other
    // windows a scheduled find makes no driver call.
    ASSERT_TRUE(waitUntil([&] { return updater->available().has_value(); }));
    EXPECT_EQ(updater->available(), "0.57");
    EXPECT_TRUE(driver.shown.isEmpty()) << "no window interrupts the user";
    EXPECT_EQ(server.requests, (QStringList{"/feed.json"})) << "a scheduled check carries no manual mark";
    EXPECT_TRUE(updates->canCheckForUpdates());

    // Hands the update already found to the window, without a wait and without a "progress" line.
    // The card is emptied in the same step, so the update is never offered in two places.
    updater->checkNow();  // the card's Update button
    EXPECT_EQ(driver.shown, (QStringList{"found 0.57"}));
    EXPECT_FALSE(updater->available());
    EXPECT_EQ(server.requests.size(), 1) << "the update found is shown, not fetched again";
}

TEST_F(FeedUpdaterTest, AScheduledCheckWhileTheAppIsInFrontShowsTheWindow) {
    serveFeed({entry("57", archiveUrl(), keys.sign("x"))});
    inFront = true;
    make(keys.publicKey);
    updates->check(UpdateCheckKind::scheduled);
    waitForNetwork();
    // The list holds the window alone: even with the app in front, a scheduled check shows no
    // "progress" line.
    EXPECT_EQ(driver.shown, (QStringList{"found 0.57"}));
    EXPECT_FALSE(updater->available());
}

TEST_F(FeedUpdaterTest, AFeedThatCannotBeReadIsAnErrorOnlyForTheUser) {
    server.answer("/feed.json", {500, "oops"});
    make(keys.publicKey);
    // The same failing answer is used twice: a scheduled check keeps quiet about it, and the check
    // the user asks for next reports it.
    updates->check(UpdateCheckKind::scheduled);
    waitForNetwork();
    EXPECT_TRUE(driver.shown.isEmpty());
    updates->checkForUpdates();
    waitForNetwork();
    EXPECT_TRUE(driver.last().startsWith("error Quillmore couldn't check for updates.")) << driver.last().toStdString();
    // Now the request succeeds and the parsing fails. The message from UpdateFeed::parse is
    // appended to the general sentence.
    server.answer("/feed.json", {200, "<rss/>"});
    updates->checkForUpdates();
    waitForNetwork();
    EXPECT_EQ(driver.last(), "error Quillmore couldn't check for updates. The update feed could not be read.");
}

TEST_F(FeedUpdaterTest, ChecksByThemselvesOnceADay) {
    serveFeed({});
    make(keys.publicKey);
    // Converted to milliseconds, the unit of advance, and stopped one short. The single
    // millisecond below must then set off the first check.
    time.advance(std::chrono::milliseconds(FeedUpdater::firstCheckDelay).count() - 1);
    EXPECT_TRUE(server.requests.isEmpty());
    time.advance(1);
    // Waits for the check to finish as well as for its request, so the next 24 hours start from a
    // completed check.
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 1 && settled(); }));
    // 23 hours bring nothing, and the one hour added below completes the 24.
    time.advance(23 * 3600'000LL);
    EXPECT_EQ(server.requests.size(), 1);
    time.advance(3600'000LL);
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 2 && settled(); }));

    updates->setAutomaticallyChecksForUpdates(false);
    EXPECT_FALSE(settings.automaticallyChecksForUpdates());
    time.advance(3 * 24 * 3600'000LL);
    EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(FeedUpdaterTest, TheScheduleCountsFromTheLastCheckOfAnEarlierRun) {
    serveFeed({});
    // The last check lies 20 hours back, so 4 of the 24 hours remain. One millisecond before that
    // there is no request, and at 4 hours there is one.
    settings.setLastUpdateCheck(time.now().addSecs(-20 * 3600));
    make(keys.publicKey);
    time.advance(4 * 3600'000LL - 1);
    EXPECT_TRUE(server.requests.isEmpty());
    time.advance(1);
    ASSERT_TRUE(waitUntil([&] { return server.requests.size() == 1; }));
}

namespace {

// An installed app's folder and an update archive made with tar.
class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        // The app gets a parent folder of its own, because the installer puts .Quillmore.update
        // and .Quillmore.previous beside the app's folder.
        installed = dir.filePath("apps/Quillmore");
        write(installed + "/Quillmore", "old program", true);
        write(installed + "/quillmore-engine", "old engine", true);
    }
    // Creates missing parent folders first. It returns void because gtest's ASSERT macros can only
    // be used in functions that do.
    static void write(const QString& path, const QByteArray& bytes, bool executable) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        // A missing file reads as empty, so a comparison with the expected contents fails instead
        // of stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString archive(const QString& contentFolder) {
        const QString path = dir.filePath("update.tar.gz");
        QFile::remove(path);
        QProcess tar;
        // With -C and "." the files lie at the root of the archive, with no folder of their own
        // around them.
        tar.start("tar", {"-czf", path, "-C", contentFolder, "."});
        EXPECT_TRUE(tar.waitForFinished());
        return path;
    }

    QTemporaryDir dir;
    QString installed;
};

}  // namespace

TEST_F(Installer, ReplacesTheAppsFolderAndKeepsThePreviousOne) {
    write(dir.filePath("new/Quillmore"), "new program", true);
    write(dir.filePath("new/quillmore-engine"), "new engine", true);
    const auto result = ArchiveInstaller(installed).install(archive(dir.filePath("new")), {});
    ASSERT_FALSE(result.error) << result.error->toStdString();
    EXPECT_EQ(result.executable, installed + "/Quillmore");
    EXPECT_EQ(read(installed + "/Quillmore"), "new program");
    EXPECT_EQ(read(installed + "/quillmore-engine"), "new engine");
    // The replaced version stays complete in a hidden folder beside the app, while the folder used
    // for unpacking is gone after success.
    EXPECT_EQ(read(dir.filePath("apps/.Quillmore.previous/Quillmore")), "old program");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("apps/.Quillmore.update")));
}

TEST_F(Installer, AnArchiveWithoutTheProgramChangesNothing) {
    write(dir.filePath("new/README"), "no program here", false);
    const auto result = ArchiveInstaller(installed).install(archive(dir.filePath("new")), {});
    EXPECT_EQ(result.error, "The update archive holds no Quillmore program.");
    EXPECT_EQ(read(installed + "/Quillmore"), "old program");
    // The unpacking folder is removed after a refusal too, so a failed update leaves only the old
    // program behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("apps/.Quillmore.update")));

    write(dir.filePath("garbage.tar.gz"), "not an archive", false);
    const auto broken = ArchiveInstaller(installed).install(dir.filePath("garbage.tar.gz"), {});
    ASSERT_TRUE(broken.error);
    EXPECT_TRUE(broken.error->startsWith("The update archive could not be unpacked"));
    EXPECT_EQ(read(installed + "/Quillmore"), "old program");

    // The archive is the same garbage as before, yet the error speaks of the app's folder: that
    // folder is checked before anything is unpacked.
    const auto nowhere = ArchiveInstaller(dir.filePath("apps/missing")).install(dir.filePath("garbage.tar.gz"), {});
    ASSERT_TRUE(nowhere.error);
    EXPECT_TRUE(nowhere.error->startsWith("Quillmore cannot replace its own files in"));
}

TEST(SignUpdateTool, ItsSignaturesVerifyUnderTheKeyItPrints) {
    QTemporaryDir dir;
    QProcess tool;
    tool.start(SIGN_UPDATE_PATH, {"--new-key", dir.filePath("secret.key")});
    ASSERT_TRUE(tool.waitForFinished());
    ASSERT_EQ(tool.exitCode(), 0);
    // The tool prints the key as a line of text, so the line end is trimmed before the base64 is
    // decoded.
    const auto publicKey = UpdateSignature::publicKey(QString::fromLatin1(tool.readAllStandardOutput()).trimmed());
    ASSERT_TRUE(publicKey);
    // The mask keeps only the read rights of the group and of others. Zero means that nobody but
    // the owner can read the secret key.
    EXPECT_EQ(QFileInfo(dir.filePath("secret.key")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    const QString archive = dir.filePath("Quillmore-57.tar.gz");
    QFile out(archive);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("an archive");
    out.close();
    // The same QProcess can be started again because its first run has finished. This run signs
    // with the key file the first one wrote.
    tool.start(SIGN_UPDATE_PATH, {dir.filePath("secret.key"), archive});
    ASSERT_TRUE(tool.waitForFinished());
    ASSERT_EQ(tool.exitCode(), 0);
    const QByteArray signature = QByteArray::fromBase64(tool.readAllStandardOutput().trimmed());
    EXPECT_TRUE(UpdateSignature::verify(archive, signature, *publicKey));
}
