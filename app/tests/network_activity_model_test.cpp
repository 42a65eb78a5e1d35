// The activity model on a scripted sampler and a manual clock: a snapshot at start and then one a
// second, never two at once; rows that close and open again; their order; a failed reading; host
// names from the app's own hosts and from reverse lookups, and which wins.
#include "network/NetworkActivityModel.h"
#include "network/NetworkLog.h"
#include "platform/fake/FakeConnectionSampler.h"
#include "platform/fake/ManualTime.h"

#include "support/EngineHarness.h"

#include <gtest/gtest.h>

using namespace quillmore;
using quillmore::testing::waitUntil;

namespace {

QString row(const char* remote, int localPort, int in = 10, int out = 5) {
    return QString("1,tcp4 192.168.1.5.%1<->%2.443,,,%3,%4,\n").arg(localPort).arg(remote).arg(in).arg(out);
}
const QString kHead = "1,Quillmore.812,,,0,0,\n";
const QString A = row("203.0.113.7", 1001), B = row("198.51.100.2", 1002), C = row("192.0.2.9", 1003);

struct ModelFixture {
    FakeConnectionSampler sampler;
    NetworkLog log{std::nullopt};
    ManualTime time;
    std::optional<QUrl> service = QUrl("https://models.example/download");
    std::unique_ptr<NetworkActivityModel> model;

    ModelFixture() {
        model = std::make_unique<NetworkActivityModel>(sampler, log, time, time, [this] { return service; });
    }
    // Waits until the snapshot asked for has come back.
    bool settled() {
        return waitUntil([&] { return !model->isSampling(); });
    }
    QStringList addresses() const {
        QStringList out;
        for (const auto& seen : model->seen()) out << seen.connection.address + (seen.open ? "" : " closed");
        return out;
    }
    void tick() {
        time.advance(NetworkActivityModel::kIntervalMs);
        ASSERT_TRUE(settled());
    }
};

}  // namespace

TEST(NetworkActivityModel, FoldsSnapshotsIntoRowsThatCloseAndOpenAgain) {
    ModelFixture f;
    f.sampler.script({kHead + A + B, kHead + B, kHead + A + B + C});
    f.model->start();
    ASSERT_TRUE(f.settled());
    EXPECT_EQ(f.sampler.readings(), 1) << "the first snapshot is taken at start";
    EXPECT_EQ(f.addresses(), (QStringList{"203.0.113.7", "198.51.100.2"}));
    const QDateTime firstSeen = f.model->seen()[0].first;
    EXPECT_EQ(f.model->watched(), f.sampler.watched);

    f.tick();
    EXPECT_EQ(f.addresses(), (QStringList{"198.51.100.2", "203.0.113.7 closed"}));
    EXPECT_EQ(f.model->seen()[1].last, firstSeen) << "a closed row keeps when it was last seen";
    EXPECT_EQ(f.model->seen()[1].bytesIn, 10);

    f.tick();
    EXPECT_EQ(f.addresses(), (QStringList{"198.51.100.2", "203.0.113.7", "192.0.2.9"}))
        << "the row that stayed open, the one open again, then the new one";
    EXPECT_EQ(f.model->seen()[1].first, firstSeen) << "the same row, open again";
    EXPECT_EQ(f.model->seen().size(), 3);
}

TEST(NetworkActivityModel, ClosedRowsComeLatestFirstAndAFailedReadingClosesEverything) {
    ModelFixture f;
    f.sampler.script({kHead + A + B, kHead + A, kHead, std::nullopt, kHead + B});
    f.model->start();
    ASSERT_TRUE(f.settled());
    f.tick();  // B closes
    f.tick();  // A closes, later than B
    EXPECT_EQ(f.addresses(), (QStringList{"203.0.113.7 closed", "198.51.100.2 closed"}));
    f.tick();
    EXPECT_FALSE(f.model->readable());
    EXPECT_EQ(f.model->watched(), f.sampler.watched) << "the processes still show";
    f.tick();
    EXPECT_TRUE(f.model->readable());
    EXPECT_EQ(f.addresses(), (QStringList{"198.51.100.2", "203.0.113.7 closed"}));
}

TEST(NetworkActivityModel, StartsOnceSkipsBusyTicksAndDropsLateSnapshots) {
    ModelFixture f;
    f.sampler.script({kHead + A});
    f.model->start();
    ASSERT_TRUE(f.settled());
    const QDateTime since = f.model->since();
    f.time.advance(300);
    f.model->start();
    EXPECT_EQ(f.model->since(), since) << "a start while running changes nothing";
    EXPECT_EQ(f.time.pendingCount(), 1) << "and makes no second timer";

    f.sampler.hold();
    f.time.advance(NetworkActivityModel::kIntervalMs);
    ASSERT_TRUE(waitUntil([&] { return f.sampler.readings() == 2; }));
    f.time.advance(NetworkActivityModel::kIntervalMs);
    f.time.advance(NetworkActivityModel::kIntervalMs);
    // The window closes while the reading is under way: its result changes nothing.
    f.model->stop();
    f.sampler.script({kHead + B});
    f.sampler.release();
    ASSERT_TRUE(f.settled());
    EXPECT_EQ(f.sampler.readings(), 2) << "ticks during a reading are skipped";
    EXPECT_EQ(f.addresses(), (QStringList{"203.0.113.7"}));

    f.time.advance(500);
    f.model->start();
    ASSERT_TRUE(f.settled());
    EXPECT_EQ(f.model->since(), f.time.now()) << "a new start begins a new list";
    EXPECT_EQ(f.addresses(), (QStringList{"198.51.100.2"}));
}

TEST(NetworkActivityModel, NamesFromTheAppsOwnHostsWinOverReverseLookups) {
    ModelFixture f;
    f.log.begin("Got the list", "GET", QUrl("https://catalog.example/list.json"), {}, 0, std::nullopt);
    f.sampler.forward = {{"203.0.113.7", "catalog.example"}};
    f.sampler.reverse = {{"203.0.113.7", "edge-7.cdn.example"}, {"198.51.100.2", "server.example"}};
    f.sampler.script({kHead + A + B});
    f.model->start();
    ASSERT_TRUE(f.settled());
    // The forward answer comes first (one queue runs the lookups in order), so a reverse name for
    // the same address, if it was asked, does not replace it.
    ASSERT_TRUE(waitUntil([&] {
        return f.model->seen().size() == 2 && f.model->seen()[1].name == "server.example" &&
               f.model->seen()[0].name == "catalog.example";
    }));
    ASSERT_EQ(f.sampler.resolved().size(), 1);
    EXPECT_EQ(f.sampler.resolved()[0], (QStringList{"catalog.example", "models.example"}));
    const qsizetype asked = f.sampler.reversed().size();

    // Reopened, the rows are new but the names learned are kept, and a named address asks nothing.
    f.model->stop();
    f.model->start();
    ASSERT_TRUE(f.settled());
    ASSERT_EQ(f.model->seen().size(), 2);
    EXPECT_EQ(f.model->seen()[0].name, "catalog.example");
    EXPECT_EQ(f.model->seen()[1].name, "server.example");
    EXPECT_EQ(f.sampler.reversed().size(), asked);
}

TEST(NetworkActivityModel, AKnownHostReplacesAnEarlierReverseName) {
    ModelFixture f;
    f.service.reset();
    f.sampler.reverse = {{"203.0.113.7", "edge-7.cdn.example"}};
    f.sampler.script({kHead + A});
    f.model->start();
    ASSERT_TRUE(f.settled());
    ASSERT_TRUE(waitUntil([&] { return f.model->seen().value(0).name.has_value(); }));
    EXPECT_EQ(f.model->seen()[0].name, "edge-7.cdn.example");
    // The log gains the host; the next start resolves it and its name wins.
    f.log.begin("Got the list", "GET", QUrl("https://catalog.example/list.json"), {}, 0, std::nullopt);
    f.sampler.forward = {{"203.0.113.7", "catalog.example"}};
    f.model->stop();
    f.model->start();
    ASSERT_TRUE(waitUntil([&] { return f.model->seen().value(0).name == "catalog.example"; }));
}
