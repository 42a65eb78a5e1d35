// Shared set-up of the bridge tests: an engine client over a manual clock, private settings, and
// helpers to wait for the event loop and to read what the engine was sent.
#pragma once

#include "engine/EngineClient.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace quillmore::testing {

// Runs the event loop until `done` holds or five seconds have passed.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the deadline, so one that already holds returns true without
    // running any events.
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        // This call returns as soon as no event is pending, so the short sleep after it keeps the
        // wait from spinning a core while the engine works.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// A file that does not exist yet reads as no lines, so callers can poll it before the engine has
// written anything.
inline QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    // Text that ends in a newline splits with an empty last piece: "a\nb\n" gives "a", "b" and "",
    // and is returned as two lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// One reply as it reached a completion.
struct Received {
    bool called = false;
    QJsonObject reply;
    bool onMainThread = false;
};

// SetUp makes the client but does not start it, so a test can script replies or set more
// environment variables before it calls startReady().
class EngineHarness : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("QUILLMORE_ENGINE", engineExecutable());
        qputenv("FAKE_ENGINE_LAUNCHES", files.filePath("launches").toUtf8());
        qputenv("FAKE_ENGINE_REQUESTS", files.filePath("requests").toUtf8());
        qputenv("FAKE_ENGINE_REPLIES", files.filePath("replies.json").toUtf8());
        settings = std::make_unique<Settings>(files.filePath("settings.json"));
        client = std::make_unique<EngineClient>(*settings, time, time);
        client->onStatusChange = [this] { ++statusChanges; };
    }

    void TearDown() override {
        // The client goes first, while the environment, settings, clock and scratch folder it was
        // set up with still exist.
        client.reset();
        // The list also names variables that SetUp does not set, so one set by a single test
        // cannot leak into the next test of the process.
        for (const char* name : {"QUILLMORE_ENGINE", "FAKE_ENGINE_LAUNCHES", "FAKE_ENGINE_REQUESTS",
                                 "FAKE_ENGINE_REPLIES", "FAKE_ENGINE_NO_READY", "FAKE_ENGINE_STUBBORN", "FAKE_ENGINE_HELD",
                                 "QUILLMORE_MODEL"})
            qunsetenv(name);
    }

    // Called from SetUp rather than a constructor, so an override in a derived fixture takes
    // effect.
    virtual QByteArray engineExecutable() const { return FAKE_ENGINE_PATH; }

    void startReady() {
        client->start();
        // A failed assertion returns from this helper only; the calling test goes on unless it
        // checks for a fatal failure.
        ASSERT_TRUE(waitUntil([&] { return client->isReady(); })) << "engine never became ready";
    }

    // Scripts the reply members the fake engine sends for each command.
    void replies(const char* json) {
        QFile f(files.filePath("replies.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
    }

    std::shared_ptr<Received> sendAndKeep(const QString& cmd, const QJsonObject& fields = {}) {
        // The completion shares ownership of the record, so a reply that comes after the test
        // dropped its pointer still writes to live memory.
        auto received = std::make_shared<Received>();
        client->send(cmd, fields, [received](const QJsonObject& reply) {
            EXPECT_FALSE(received->called) << "a completion ran twice";
            received->called = true;
            received->reply = reply;
            received->onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        return received;
    }

    QJsonObject lastRequest() const {
        const QStringList lines = readLines(files.filePath("requests"));
        return lines.isEmpty() ? QJsonObject{} : QJsonDocument::fromJson(lines.last().toUtf8()).object();
    }

    // The last `n` request lines the engine read.
    QStringList lastRequests(int n) const {
        const QStringList lines = readLines(files.filePath("requests"));
        // The start is clamped at 0: with 5 lines and n = 2 it is 3, and with 2 lines and n = 5
        // both lines are returned.
        return lines.mid(std::max<qsizetype>(0, lines.size() - n));
    }

    int launches() const { return static_cast<int>(readLines(files.filePath("launches")).size()); }

    // Members are destroyed in reverse order, so the folder outlasts the settings and client
    // declared after it.
    QTemporaryDir files;
    ManualTime time;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<EngineClient> client;
    int statusChanges = 0;
};

}  // namespace quillmore::testing
