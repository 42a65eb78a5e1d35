// The app's side of software updates: when the framework starts, what each check and download
// leaves in the request log, and the card of an update found by a scheduled check.
#include "base/Log.h"
#include "platform/fake/FakeUpdateFramework.h"
#include "support/EngineHarness.h"
#include "updates/Updater.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

using namespace quillmore;
using quillmore::testing::waitUntil;

namespace {

// A request log in memory.
class FakeRequestLog final : public RequestLog {
public:
    // begin() fills the first six members and finish() the rest. An empty optional in a finished
    // entry therefore means that the updater passed no value for it.
    struct Entry {
        QUuid id;
        QString purpose;
        QString method;
        QUrl address;
        QList<RequestField> sent;
        std::optional<QString> note;
        bool finished = false;
        std::optional<int> status;
        std::optional<qint64> bytes;
        std::optional<QString> error;
    };
    QList<Entry> entries;

    // Each entry gets an id of its own, which the updater has to hand back to finish(); the
    // unnamed size argument is not recorded.
    QUuid begin(const QString& purpose, const QString& method, const QUrl& address, const QList<RequestField>& sent,
                qint64, const std::optional<QString>& note) override {
        entries.append({QUuid::createUuid(), purpose, method, address, sent, note});
        return entries.last().id;
    }
    void finish(const std::optional<QUuid>& id, std::optional<int> status, std::optional<qint64> bytes,
                const std::optional<QString>& error) override {
        // The first finish of an entry wins: a second one with the same id changes nothing, and a
        // call without an id matches no entry.
        for (Entry& e : entries)
            if (id && e.id == *id && !e.finished) {
                e.finished = true;
                e.status = status;
                e.bytes = bytes;
                e.error = error;
            }
    }
};

// The default length reads as "25.3 MB" in the log. Tests pass 0 for an update whose size isn't
// known.
UpdateItem item(qint64 length = 25'300'000) {
    return {"2.4", "311", length, QUrl("https://updates.example.org/Quillmore-2.4.tar.gz"), QByteArray(64, 'x'), {}};
}

class UpdaterTest : public ::testing::Test {
protected:
    // The updater is built with pointers to the two fakes, so they are declared before it: they
    // exist when it is constructed and are destroyed after it.
    FakeUpdateFramework framework;
    FakeRequestLog log;
    Updater updater{&framework, &log};
};

}  // namespace

TEST(UpdaterWithoutFeed, NothingRunsAndNothingShows) {
    // Without a framework every call below has to be harmless, and turning on automatic checks
    // must not stick.
    Updater updater(nullptr, nullptr);
    EXPECT_FALSE(updater.isConfigured());
    updater.start();
    updater.checkNow();
    updater.setAutomaticallyChecks(true);
    EXPECT_FALSE(updater.canCheck());
    EXPECT_FALSE(updater.available());
    EXPECT_FALSE(updater.automaticallyChecks());
    // The static form decides from the settings map alone: an empty map is not configured, one
    // with a feed address is.
    EXPECT_FALSE(Updater::isConfigured({}));
    EXPECT_TRUE(Updater::isConfigured({{"QuillmoreUpdateFeed", "https://x.example/feed.json"}}));
}

TEST_F(UpdaterTest, StartRunsTheFrameworkAndMirrorsWhetherItCanCheck) {
    // Counts the redraw signals: one when canCheck turns true, one when it turns false again, and
    // a third for the switch at the end.
    QSignalSpy changes(&updater, &Updater::changed);
    updater.start();
    EXPECT_TRUE(framework.started);
    EXPECT_FALSE(updater.canCheck()) << "values arrive through the main queue";
    ASSERT_TRUE(waitUntil([&] { return updater.canCheck(); }));
    framework.setCanCheck(false);
    ASSERT_TRUE(waitUntil([&] { return !updater.canCheck(); }));
    EXPECT_EQ(changes.count(), 2);
    updater.checkNow();
    // The request reaches the framework even though canCheck is false by now; checkNow() itself
    // does not hold it back.
    EXPECT_EQ(framework.checks, 1);
    updater.setAutomaticallyChecks(false);
    EXPECT_FALSE(framework.automatic);
    EXPECT_EQ(changes.count(), 3) << "turning the switch redraws its views";
}

TEST_F(UpdaterTest, AUserCheckIsLoggedWithItsManualMark) {
    updater.willCheck(UpdateCheckKind::userInitiated);
    ASSERT_EQ(log.entries.size(), 1);
    const auto& entry = log.entries.first();
    EXPECT_EQ(entry.purpose, "Checked for updates (you asked)");
    EXPECT_EQ(entry.method, "GET");
    EXPECT_EQ(entry.address, QUrl("https://updates.example.org/quillmore/feed.json?manual=1"));
    ASSERT_EQ(entry.sent.size(), 1);
    EXPECT_EQ(entry.sent.first(), (RequestField{"manual", "1",
                                                "You started this check, so the website doesn't count this computer "
                                                "twice today"}));
    EXPECT_EQ(entry.note, Updater::checkNote);
    // The parameters follow the kind given to the latest willCheck(), so this call has to come
    // after it. A scheduled check leaves the list empty.
    const QList<FeedParameter> parameters = updater.feedParameters();
    ASSERT_EQ(parameters.size(), 1);
    EXPECT_EQ(parameters.first().key, "manual");
    EXPECT_EQ(parameters.first().value, "1");
    EXPECT_EQ(parameters.first().displayKey, "Manual check");
    EXPECT_EQ(parameters.first().displayValue, "Yes");
}

TEST_F(UpdaterTest, AScheduledCheckIsLoggedPlain) {
    updater.willCheck(UpdateCheckKind::scheduled);
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries.first().purpose, "Checked for updates");
    // Without the manual mark the logged address is exactly the framework's feed address.
    EXPECT_EQ(log.entries.first().address, framework.feed);
    EXPECT_TRUE(log.entries.first().sent.isEmpty());
    EXPECT_TRUE(updater.feedParameters().isEmpty());
}

TEST_F(UpdaterTest, AFeedAddressWithQueryItemsKeepsThemAndGetsManualLast) {
    // The feed changes after the updater was constructed and the log still shows the new address,
    // so it is read when a check begins and not stored at construction.
    framework.feed = QUrl("https://updates.example.org/feed.json?channel=stable&arch=x86_64");
    updater.willCheck(UpdateCheckKind::userInitiated);
    EXPECT_EQ(log.entries.first().address.query(), "channel=stable&arch=x86_64&manual=1");
}

TEST_F(UpdaterTest, ACheckThatNeverReportedBackEndsWhenTheNextBegins) {
    updater.willCheck(UpdateCheckKind::scheduled);
    // Beginning a check first closes the entry still open, so the log holds no more than one
    // unfinished check here.
    updater.willCheck(UpdateCheckKind::userInitiated);
    ASSERT_EQ(log.entries.size(), 2);
    EXPECT_TRUE(log.entries[0].finished);
    EXPECT_EQ(log.entries[0].error, "Didn't finish");
    EXPECT_FALSE(log.entries[1].finished);
}

TEST_F(UpdaterTest, CheckOutcomes) {
    // A loaded feed is a success that the end of the cycle leaves alone.
    updater.willCheck(UpdateCheckKind::scheduled);
    // Loading the feed finishes the entry with status 200. The cycle's end then arrives without an
    // error, which on an open entry would be logged as "Didn't finish", as in the third case
    // below.
    updater.didLoadFeed();
    updater.didFinishCycle(std::nullopt);
    EXPECT_EQ(log.entries[0].status, 200);
    EXPECT_FALSE(log.entries[0].error);
    // A failed feed.
    updater.willCheck(UpdateCheckKind::scheduled);
    // The framework's own error text goes into the log unchanged, and the status stays empty
    // because no feed was loaded.
    updater.didFinishCycle(QString("Host not found"));
    EXPECT_FALSE(log.entries[1].status);
    EXPECT_EQ(log.entries[1].error, "Host not found");
    // A cycle that ended without error and without a feed.
    updater.willCheck(UpdateCheckKind::scheduled);
    updater.didFinishCycle(std::nullopt);
    EXPECT_EQ(log.entries[2].error, "Didn't finish");
    // Three checks make three entries: reporting an outcome closes an entry and never adds one.
    EXPECT_EQ(log.entries.size(), 3);
}

TEST_F(UpdaterTest, DownloadsAreLoggedWithTheirSize) {
    // The purpose is written when the download begins, with the size taken from the item:
    // 25,300,000 bytes is 25.3 MB. The byte count joins the entry when the download ends.
    updater.willDownload(item(), item().url);
    updater.didDownload(item());
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].purpose, "Downloaded Quillmore 2.4, 25.3 MB");
    EXPECT_EQ(log.entries[0].note, "A plain file download. Nothing about you or your writing is sent.");
    EXPECT_EQ(log.entries[0].status, 200);
    EXPECT_EQ(log.entries[0].bytes, 25'300'000);

    // With a length of 0 the purpose leaves the size out instead of saying "0 bytes". A failed
    // download records its error and no byte count.
    updater.willDownload(item(0), item(0).url);
    updater.didFailDownload(item(0), "Connection refused");
    EXPECT_EQ(log.entries[1].purpose, "Downloaded Quillmore 2.4");
    EXPECT_EQ(log.entries[1].error, "Connection refused");
    EXPECT_FALSE(log.entries[1].bytes);

    updater.willDownload(item(0), QUrl());
    EXPECT_EQ(log.entries.size(), 2) << "a request without an address is not logged";
}

TEST_F(UpdaterTest, AnUpdateFoundByAScheduledCheckBecomesTheCard) {
    EXPECT_TRUE(updater.supportsGentleReminders());
    // The framework is told to show the update itself when the flag is true; when it is false the
    // updater declines, and the card takes over.
    EXPECT_FALSE(updater.shouldShowScheduledUpdate(item(), false));
    EXPECT_TRUE(updater.shouldShowScheduledUpdate(item(), true));

    updater.willHandleShowingUpdate(true, item());
    EXPECT_FALSE(updater.available()) << "the framework's window shows it";

    // The log may already hold lines from earlier tests, so the count before the call shows that a
    // line was added.
    const qsizetype before = quillmore::testing::readLines(QDir(Log::directory()).filePath("app.log")).size();
    updater.willHandleShowingUpdate(false, item());
    EXPECT_EQ(updater.available(), "2.4");
    // Without the flush the new line might not be in the file yet when it is read.
    Log::flush();
    const QStringList lines = quillmore::testing::readLines(QDir(Log::directory()).filePath("app.log"));
    ASSERT_GT(lines.size(), before);
    EXPECT_TRUE(lines.last().endsWith(" update available: 2.4 (311)"));

    updater.didReceiveUserAttention(item());
    EXPECT_FALSE(updater.available());
    // Brings the card back, so that the end of the session is tested as a second way of removing
    // it, apart from the user's attention.
    updater.willHandleShowingUpdate(false, item());
    updater.willEndSession();
    EXPECT_FALSE(updater.available());
}

TEST(UpdaterByteCount, FileStyleDecimalUnits) {
    // Units step by 1000 and not 1024: 1,500 bytes is 1.5 kB, and anything below 1000 is given in
    // whole bytes.
    EXPECT_EQ(Updater::byteCount(25'300'000), "25.3 MB");
    EXPECT_EQ(Updater::byteCount(999), "999 bytes");
    EXPECT_EQ(Updater::byteCount(1'500), "1.5 kB");
}
