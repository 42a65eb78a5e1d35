// The engine bridge against a scripted stand-in engine: launch, framing, ids, matching, synthetic
// replies, exit handling, restarts and shutdown.
#include "support/EngineHarness.h"

#include "base/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cmath>
#include <thread>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

// The replies the client makes up itself carry no id, so comparing the whole object also proves
// that there is none.
QJsonObject synthetic(const char* error) { return {{"ok", false}, {"error", error}}; }

class Bridge : public EngineHarness {};

}  // namespace

TEST_F(Bridge, BeforeStartEveryRequestIsAnsweredAtOnceWithoutAnId) {
    auto first = sendAndKeep("ping");
    // Checked without running the event loop: the callback must have been called inside send().
    ASSERT_TRUE(first->called);
    EXPECT_EQ(first->reply, synthetic("engine not running"));
    startReady();
    auto second = sendAndKeep("ping");
    ASSERT_TRUE(waitUntil([&] { return second->called; }));
    // Id 1 shows that the request refused before the start used up no id.
    EXPECT_EQ(second->reply.value("id").toInteger(), 1);
}

TEST_F(Bridge, ReadyRequestAndReply) {
    startReady();
    EXPECT_EQ(statusChanges, 1);
    EXPECT_EQ(client->restarts(), 0);
    // The client's own id and command win over fields of the same name in the caller's data: the
    // engine receives id 1 and ping, not 77 and other.
    auto reply = sendAndKeep("ping", {{"id", 77}, {"cmd", "other"}, {"text", "hi"}});
    auto next = sendAndKeep("ping");
    ASSERT_TRUE(waitUntil([&] { return reply->called && next->called; }));
    EXPECT_EQ(reply->reply, (QJsonObject{{"id", 1}, {"ok", true}}));
    EXPECT_TRUE(reply->onMainThread);
    EXPECT_EQ(next->reply.value("id").toInteger(), 2);
    const QStringList requests = readLines(files.filePath("requests"));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(requests[0].toUtf8()).object(),
              (QJsonObject{{"id", 1}, {"cmd", "ping"}, {"text", "hi"}}));
    // None of the values sent contains a space, so a space could only come from the formatting.
    EXPECT_FALSE(requests[0].contains(' ')) << "requests are written compactly";
}

TEST_F(Bridge, RequestsWrittenBeforeReadyWaitInThePipe) {
    qputenv("FAKE_ENGINE_NO_READY", "1");
    client->start();
    auto reply = sendAndKeep("ping");
    ASSERT_TRUE(waitUntil([&] { return reply->called; }));
    EXPECT_TRUE(reply->reply.value("ok").toBool());
    // An ordinary reply does not make the client ready; that takes the engine's ready line.
    EXPECT_FALSE(client->isReady());
}

TEST_F(Bridge, CommandLineNamesTheDatabaseAndTheModelOnlyWhenKnown) {
    startReady();
    // Compares the whole line, so it also shows that no --model was passed.
    EXPECT_EQ(readLines(files.filePath("launches")).value(0),
              "--db " + QDir(Settings::supportDir()).filePath("quillmore.sqlite"));
    EXPECT_FALSE(client->modelPath());
    client->stop();
    // The second status change is the handled exit. Waiting for it makes the restart below a plain
    // launch, which picks up the model named in the meantime.
    ASSERT_TRUE(waitUntil([&] { return statusChanges == 2; }));

    qputenv("QUILLMORE_MODEL", "/models/tiny.gguf");
    client->restart();
    ASSERT_TRUE(waitUntil([&] { return launches() == 2; }));
    EXPECT_TRUE(readLines(files.filePath("launches")).value(1).endsWith(" --model /models/tiny.gguf"));
    EXPECT_EQ(client->modelPath(), "/models/tiny.gguf");
}

TEST_F(Bridge, ReplySplitAcrossReadsAndTwoRepliesInOneRead) {
    startReady();
    auto split = sendAndKeep("split", {{"text", QString(5000, 'x')}});
    ASSERT_TRUE(waitUntil([&] { return split->called; }));
    EXPECT_EQ(split->reply.value("id").toInteger(), 1);

    // The engine keeps the reply to hold back until release arrives. The numbers pushed are the
    // ids of the two requests, as split took 1.
    std::vector<int> order;
    client->send("hold", {}, [&](const QJsonObject&) { order.push_back(2); });
    client->send("release", {}, [&](const QJsonObject&) { order.push_back(3); });
    ASSERT_TRUE(waitUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

TEST_F(Bridge, LinesThatAreNoReplyToAWaitingRequestAreIgnored) {
    startReady();
    auto held = sendAndKeep("hold");
    auto noisy = sendAndKeep("noise");
    ASSERT_TRUE(waitUntil([&] { return noisy->called; }));
    EXPECT_EQ(noisy->reply.value("id").toInteger(), 2);
    // Gives any line still unread a chance to be matched wrongly to the held request before that
    // is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(held->called) << "id 0 and a text id match nothing";
}

TEST_F(Bridge, CrashAnswersWaitingRequestsAndRestartsAfterTwoSeconds) {
    startReady();
    auto held = sendAndKeep("hold");
    auto crash = sendAndKeep("crash");
    ASSERT_TRUE(waitUntil([&] { return held->called && crash->called; }));
    // The exit answers every waiting request, the one that caused the crash as well as the one
    // merely held.
    EXPECT_EQ(held->reply, synthetic("engine exited"));
    EXPECT_EQ(crash->reply, synthetic("engine exited"));
    EXPECT_FALSE(client->isReady());
    EXPECT_EQ(statusChanges, 2);
    // Read without waiting: between the exit and the restart a request is refused inside send().
    EXPECT_EQ(sendAndKeep("ping")->reply, synthetic("engine not running"));

    time.advance(EngineClient::kRestartDelayMs - 1);
    EXPECT_EQ(time.pendingCount(), 1) << "the restart is still waiting";
    time.advance(1);
    EXPECT_EQ(time.pendingCount(), 0);
    // Read before any event is handled: the new engine's ready line, which resets the count, may
    // come within the same wait as its launch.
    EXPECT_EQ(client->restarts(), 1);
    // launches() counts lines that the engine process writes itself, so a launch shows up there
    // only after some real time, whatever the manual clock says.
    ASSERT_TRUE(waitUntil([&] { return launches() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return client->isReady(); }));
    EXPECT_EQ(client->restarts(), 0) << "ready resets the count";
}

// An engine that takes a request and never answers it (a fault, or a request it could not match
// to its id) does not leave the caller waiting until the engine exits.
TEST_F(Bridge, AnUnansweredRequestFailsAfterTheWaitOfItsKind) {
    qputenv("FAKE_ENGINE_HELD", "check_deep");
    startReady();
    auto quick = sendAndKeep("hold");
    auto model = sendAndKeep("check_deep");
    time.advance(EngineClient::kQuickReplyMs - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(quick->called);
    time.advance(1);
    ASSERT_TRUE(quick->called);
    EXPECT_EQ(quick->reply, synthetic("engine did not answer"));
    EXPECT_FALSE(model->called) << "a model job may wait behind others for minutes";
    // The waits run from the same moment. With 15 s and 300 s, as logged below, the clock has gone
    // 14,999 ms and 1 ms, and now moves on by 285,000 ms to reach 300,000.
    time.advance(EngineClient::kModelReplyMs - EngineClient::kQuickReplyMs);
    ASSERT_TRUE(model->called);
    EXPECT_EQ(model->reply, synthetic("engine did not answer"));

    // The late replies find nothing waiting; an answered request's wait is given up.
    auto answered = sendAndKeep("release");
    ASSERT_TRUE(waitUntil([&] { return answered->called; }));
    EXPECT_TRUE(answered->reply.value("ok").toBool());
    // Nothing pending means that the reply to release also cancelled the wait of that request.
    EXPECT_EQ(time.pendingCount(), 0);
    Log::flush();
    const QStringList log = readLines(Log::directory() + "/app.log");
    EXPECT_EQ(log.filter(QRegularExpression(" engine: no answer to hold \\(id 1\\) after 15 s$")).size(), 1);
    EXPECT_EQ(log.filter(QRegularExpression(" engine: no answer to check_deep \\(id 2\\) after 300 s$")).size(), 1);
}

TEST_F(Bridge, TheWaitOfARequestWrittenBeforeReadyStartsAtReady) {
    qputenv("FAKE_ENGINE_NO_READY", "1");
    client->start();
    auto early = sendAndKeep("hold");
    // Ten times the usual wait goes by and the request does not fail, since its clock has not been
    // started.
    time.advance(10 * EngineClient::kQuickReplyMs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(early->called) << "the engine has not started reading";
    auto announce = sendAndKeep("announce");
    ASSERT_TRUE(waitUntil([&] { return client->isReady() && announce->called; }));
    time.advance(EngineClient::kQuickReplyMs - 1);
    EXPECT_FALSE(early->called);
    time.advance(1);
    ASSERT_TRUE(early->called);
    EXPECT_EQ(early->reply, synthetic("engine did not answer"));
}

TEST_F(Bridge, AnEngineThatNeverGetsReadyRunsSixTimesInAll) {
    qputenv("FAKE_ENGINE_NO_READY", "1");
    client->start();
    // One first launch and five restarts make six runs. The engine never says ready, so the
    // restart count is not reset between them, and the advance after the sixth crash finds nothing
    // to launch.
    for (int run = 1; run <= 6; ++run) {
        ASSERT_TRUE(waitUntil([&] { return launches() == run; })) << run;
        // The crash command reaches an engine that is not ready because requests are written to
        // its pipe regardless.
        auto crash = sendAndKeep("crash");
        ASSERT_TRUE(waitUntil([&] { return crash->called; }));
        time.advance(EngineClient::kRestartDelayMs);
    }
    EXPECT_EQ(launches(), 6);
    EXPECT_EQ(client->restarts(), 5);
    EXPECT_EQ(time.pendingCount(), 0);
    time.advance(60'000);
    EXPECT_EQ(launches(), 6) << "given up";
    EXPECT_TRUE(client->hasGivenUp());

    client->restart();
    EXPECT_TRUE(waitUntil([&] { return launches() == 7; })) << "restart() starts a given-up engine";
    EXPECT_FALSE(client->hasGivenUp());
    EXPECT_EQ(client->restarts(), 0) << "a new try has its own restarts";
}

TEST_F(Bridge, AnEngineThatCannotBeLaunchedIsGivenUpAtOnce) {
    // An executable file that is no program: it cannot be started.
    const QString broken = files.filePath("broken-engine");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is in two parts because E is a hex digit: written as one, the escape would take
    // it in as part of the number.
    file.write("\x7f" "ELF not really");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QUILLMORE_ENGINE", broken.toUtf8());
    client->start();
    // Holds as soon as start() returns, without events or time passing.
    EXPECT_TRUE(client->hasGivenUp());
    EXPECT_EQ(statusChanges, 1) << "the panel hears of it";
    EXPECT_EQ(time.pendingCount(), 0) << "nothing tries again by itself";
}

TEST_F(Bridge, RestartWhileRunningShutsDownAndRelaunchesAtOnce) {
    startReady();
    auto held = sendAndKeep("hold");
    client->restart();
    // The manual clock is not moved, so the relaunch cannot have waited for the restart delay.
    ASSERT_TRUE(waitUntil([&] { return launches() == 2 && client->isReady(); }));
    EXPECT_EQ(held->reply, synthetic("engine exited"));
    EXPECT_EQ(lastRequest().value("cmd").toString(), "shutdown");
    EXPECT_EQ(client->restarts(), 0);
    auto after = sendAndKeep("ping");
    ASSERT_TRUE(waitUntil([&] { return after->called; }));
    EXPECT_TRUE(after->reply.value("ok").toBool());
}

TEST_F(Bridge, RestartWhileDownStartsDirectly) {
    client->restart();
    ASSERT_TRUE(waitUntil([&] { return client->isReady(); }));
    EXPECT_TRUE(waitUntil([&] { return launches() == 1; }));
}

// restart() can find the engine already gone while its exit still waits to be handled: the engine
// it launches then is not ready until it says so, and the owner still hears of the exit.
TEST_F(Bridge, ARestartThatOvertakesAnExitIsNotReadyUntilTheNewEngineIs) {
    startReady();
    QProcess* first = client->findChild<QProcess*>();
    ASSERT_NE(first, nullptr);
    // Calls restart() from within the process's own finished signal, which is how it gets ahead of
    // the client's handling of the exit. The new engine is told to stay silent, so a ready state
    // seen later could only be left over from the old one.
    QObject::connect(first, &QProcess::finished, client.get(), [this] {
        qputenv("FAKE_ENGINE_NO_READY", "1");
        client->restart();
    });
    auto crash = sendAndKeep("crash");
    ASSERT_TRUE(waitUntil([&] { return crash->called; }));
    EXPECT_EQ(crash->reply, synthetic("engine exited"));
    ASSERT_TRUE(waitUntil([&] { return launches() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(client->isReady()) << "the new engine has not said ready";
    EXPECT_EQ(statusChanges, 2) << "ready, then the exit";
    auto ping = sendAndKeep("ping");
    ASSERT_TRUE(waitUntil([&] { return ping->called; }));
    EXPECT_TRUE(ping->reply.value("ok").toBool()) << "requests reach the new engine";
    // Far beyond the restart delay: had the old exit been taken for a crash of the current engine,
    // a third launch would follow.
    time.advance(60'000);
    QCoreApplication::processEvents();
    EXPECT_EQ(launches(), 2) << "the late exit schedules no launch";
}

TEST_F(Bridge, StopAnswersWaitingRequestsAndStartsNothing) {
    startReady();
    auto held = sendAndKeep("hold");
    client->stop();
    // The engine is gone but its exit is not handled yet: a write now fails at once.
    auto late = sendAndKeep("ping");
    EXPECT_TRUE(late->called);
    // The error tells the two states apart: until the exit is handled the client still has a
    // process and the write to it fails; afterwards the reply is "engine not running", as at the
    // end of this test.
    EXPECT_EQ(late->reply, synthetic("write failed"));
    ASSERT_TRUE(waitUntil([&] { return held->called; }));
    EXPECT_EQ(held->reply, synthetic("engine exited"));
    EXPECT_EQ(lastRequest().value("cmd").toString(), "shutdown");
    // Long enough for a restart to have come due if the exit had counted as a crash.
    time.advance(60'000);
    EXPECT_EQ(launches(), 1);
    EXPECT_EQ(sendAndKeep("ping")->reply, synthetic("engine not running"));
}

TEST_F(Bridge, AFailedWriteStillUsesItsId) {
    startReady();
    client->stop();
    auto late = sendAndKeep("ping");
    EXPECT_EQ(late->reply, synthetic("write failed"));
    ASSERT_TRUE(waitUntil([&] { return statusChanges == 2; }));
    client->restart();
    ASSERT_TRUE(waitUntil([&] { return client->isReady(); }));
    auto next = sendAndKeep("ping");
    ASSERT_TRUE(waitUntil([&] { return next->called; }));
    // Ids run on across launches and do not start again with a new engine, so a number stands for
    // one request in the client's whole life.
    EXPECT_EQ(next->reply.value("id").toInteger(), 3) << "shutdown took 1, the failed write 2";
}

TEST_F(Bridge, StopDuringARestartLeavesTheEngineDown) {
    startReady();
    client->restart();
    // No events run between the two calls, so the relaunch that restart() asked for is still
    // outstanding and stop() has to withdraw it.
    client->stop();
    ASSERT_TRUE(waitUntil([&] { return statusChanges == 2; }));
    QCoreApplication::processEvents();
    time.advance(60'000);
    QCoreApplication::processEvents();
    EXPECT_EQ(launches(), 1);
    EXPECT_FALSE(client->isReady());
    EXPECT_EQ(sendAndKeep("ping")->reply, synthetic("engine not running"));
}

TEST_F(Bridge, StopKillsAnEngineThatDoesNotExitInTime) {
    qputenv("FAKE_ENGINE_STUBBORN", "1");
    startReady();
    auto held = sendAndKeep("hold");
    client->stop();
    ASSERT_TRUE(waitUntil([&] { return held->called; }));
    EXPECT_EQ(held->reply, synthetic("engine exited"));
}

TEST_F(Bridge, ACrashAfterStopRestartsNothingEvenWhenARestartWasDue) {
    startReady();
    auto crash = sendAndKeep("crash");
    ASSERT_TRUE(waitUntil([&] { return crash->called; }));
    // The one pending timer is the restart after the crash; stop() must make sure it launches
    // nothing.
    EXPECT_EQ(time.pendingCount(), 1);
    client->stop();
    time.advance(EngineClient::kRestartDelayMs);
    QCoreApplication::processEvents();
    EXPECT_FALSE(client->isReady());
    // Asks the client and not launches(), because a process just started might not have written
    // its line yet.
    EXPECT_EQ(sendAndKeep("ping")->reply, synthetic("engine not running")) << "nothing was launched";
}

TEST_F(Bridge, ARequestThatCannotBeEncodedFailsAtOnceAndUsesItsId) {
    startReady();
    // JSON has no way to write NaN, so the request fails before anything reaches the engine. It
    // still takes id 1, and the next one gets 2.
    auto bad = sendAndKeep("ping", {{"x", std::nan("")}});
    EXPECT_TRUE(bad->called);
    EXPECT_EQ(bad->reply, synthetic("write failed"));
    auto good = sendAndKeep("ping");
    ASSERT_TRUE(waitUntil([&] { return good->called; }));
    EXPECT_EQ(good->reply.value("id").toInteger(), 2);
}

TEST_F(Bridge, AHalfLineLeftByADeadEngineDoesNotSpoilTheNextOne) {
    startReady();
    auto partial = sendAndKeep("partial_exit");
    ASSERT_TRUE(waitUntil([&] { return partial->called; }));
    time.advance(EngineClient::kRestartDelayMs);
    // The unfinished line must be dropped with the old process. If it stayed in the buffer, the
    // new engine's ready line would be joined to it and could not be read, and this wait would
    // fail.
    ASSERT_TRUE(waitUntil([&] { return client->isReady(); }));
    auto reply = sendAndKeep("ping");
    ASSERT_TRUE(waitUntil([&] { return reply->called; }));
    EXPECT_TRUE(reply->reply.value("ok").toBool());
}

TEST_F(Bridge, SendFromAnotherThreadRepliesOnTheMainThread) {
    startReady();
    std::shared_ptr<Received> received;
    std::thread worker([&] { received = sendAndKeep("ping"); });
    // The join has to come first: the worker assigns received, and the main thread reads it
    // without a lock. The reply itself is delivered by the event loop that waitUntil runs
    // afterwards.
    worker.join();
    ASSERT_TRUE(waitUntil([&] { return received->called; }));
    EXPECT_TRUE(received->onMainThread);
    EXPECT_TRUE(received->reply.value("ok").toBool());
}

TEST_F(Bridge, LaunchesAndExitsAreLoggedAndTheEngineLogIsAppended) {
    startReady();
    client->stop();
    // Each run brings two status changes, ready and exit, so 2 and 4 mark the ends of the first
    // and second run.
    ASSERT_TRUE(waitUntil([&] { return statusChanges == 2; }));
    client->start();
    ASSERT_TRUE(waitUntil([&] { return client->isReady(); }));
    client->stop();
    ASSERT_TRUE(waitUntil([&] { return statusChanges == 4; }));
    // Puts the lines on disk before the file is read.
    Log::flush();
    const QStringList log = readLines(Log::directory() + "/app.log");
    EXPECT_TRUE(log.filter(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} engine started: " +
                                              QRegularExpression::escape(QString(FAKE_ENGINE_PATH)) + " --db ")).size() >= 2);
    EXPECT_FALSE(log.filter(QRegularExpression(" engine exited with status 0$")).isEmpty());
    EXPECT_GE(readLines(Log::directory() + "/engine.log").filter("[fake] started").size(), 2);
    // Masks the two read bits of group and others; the log must be readable by neither.
    EXPECT_EQ(QFileInfo(Log::directory() + "/engine.log").permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST_F(Bridge, AGrownEngineLogIsMovedAsideAndAnUnwritableOneLeavesTheEngineRunning) {
    const QString path = Log::directory() + "/engine.log";
    QDir().mkpath(Log::directory());
    // Clears away a moved log from an earlier run, so the size checked below belongs to this one.
    QFile::remove(path + ".1");
    {
        // One byte above 8 MiB, set by resizing so that no content has to be written. The inner
        // block closes the file before the engine opens it.
        QFile grown(path);
        ASSERT_TRUE(grown.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(grown.resize(8 * 1024 * 1024 + 1));
    }
    startReady();
    client->stop();
    ASSERT_TRUE(waitUntil([&] { return statusChanges == 2; }));
    EXPECT_EQ(QFileInfo(path + ".1").size(), 8 * 1024 * 1024 + 1) << "the old log is kept once";
    EXPECT_EQ(readLines(path).filter("[fake] started").size(), 1) << "the new run writes a fresh log";

    // A log that cannot be opened for writing: the engine runs all the same.
    ASSERT_TRUE(QFile::remove(path));
    // A folder in the log's place cannot be opened for writing by any user, whereas permission
    // bits would not stop root.
    ASSERT_TRUE(QDir().mkpath(path));
    client->start();
    ASSERT_TRUE(waitUntil([&] { return client->isReady(); }));
    auto reply = sendAndKeep("ping");
    ASSERT_TRUE(waitUntil([&] { return reply->called; }));
    EXPECT_TRUE(reply->reply.value("ok").toBool());
    client->stop();
    ASSERT_TRUE(waitUntil([&] { return statusChanges == 4; }));
    // Takes the folder away again so that later tests can write their log.
    QDir(path).removeRecursively();
}

TEST(EnginePath, LookupOrder) {
    QTemporaryDir tree;
    const auto makeExecutable = [](const QString& path, bool executable) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    : QFile::ReadOwner | QFile::WriteOwner);
    };
    const QString named = tree.filePath("named/quillmore-engine");
    const QString notExecutable = tree.filePath("plain/quillmore-engine");
    const QString development = tree.filePath("build/engine/quillmore-engine");
    // The search climbs from the app's folder: y, x, bin, app, then build, the fifth, which has
    // engine/quillmore-engine below it. Starting from w further down, the six folders end at app
    // and build is not reached.
    const QString appFolder = tree.filePath("build/app/bin/x/y");
    makeExecutable(named, true);
    makeExecutable(notExecutable, false);
    makeExecutable(development, true);
    QDir().mkpath(appFolder);

    EXPECT_EQ(EngineClient::findEngine(named, appFolder), named);
    EXPECT_EQ(EngineClient::findEngine("named/quillmore-engine", appFolder), development) << "relative is ignored";
    EXPECT_EQ(EngineClient::findEngine(notExecutable, appFolder), development);
    EXPECT_EQ(EngineClient::findEngine(tree.filePath("named"), appFolder), development) << "a folder is no engine";
    EXPECT_EQ(EngineClient::findEngine("", tree.filePath("build/app/bin/x")), development);
    EXPECT_FALSE(EngineClient::findEngine("", tree.filePath("build/app/bin/x/y/z/w")).has_value())
        << "six folders are tried in all";
    const QString beside = tree.filePath("build/app/bin/x/y/quillmore-engine");
    makeExecutable(beside, true);
    // An engine in the app's own folder is found before the one further up.
    EXPECT_EQ(EngineClient::findEngine("", appFolder), beside);
}

TEST(EnginePath, AnEngineThatCannotBeLaunchedLeavesTheBridgeDown) {
    QTemporaryDir files;
    const QString broken = files.filePath("quillmore-engine");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The leading bytes mark the file as an ELF program, but only zeros follow, so it passes
        // the check for an executable file and fails at the launch itself. The length is given for
        // the first part, and the zeros bring the file to 64 bytes.
        f.write(QByteArray("\x7f" "ELF", 4) + QByteArray(60, '\0'));
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("QUILLMORE_ENGINE", broken.toUtf8());
    Settings settings(files.filePath("s.json"));
    ManualTime time;
    EngineClient client(settings, time, time);
    int statusChanges = 0;
    // Set before start(), because the failure may be reported while that call is still running.
    client.onStatusChange = [&] { ++statusChanges; };
    client.start();
    // The path was looked up during start(), so the variable can go at once and does not reach
    // other tests.
    qunsetenv("QUILLMORE_ENGINE");
    bool called = false;
    client.send("ping", {}, [&](const QJsonObject& reply) {
        called = true;
        EXPECT_EQ(reply.value("error").toString(), "engine not running");
    });
    // Without this flag the test would pass even if the callback, and the expectation inside it,
    // did not run.
    EXPECT_TRUE(called);
    // Lets anything still queued arrive, so a second report of the same failure would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(statusChanges, 1) << "the failed launch is reported once";
    EXPECT_TRUE(client.hasGivenUp());
    EXPECT_EQ(time.pendingCount(), 0) << "and no retry follows";
    Log::flush();
    EXPECT_FALSE(readLines(Log::directory() + "/app.log").filter(QRegularExpression(" engine failed to start: ")).isEmpty());
}
