// The meeting analyzer over an engine client whose engine is a script: every request is recorded with the time it was sent,
// and answered by the script's reply for its command (the next queued one, else the standing
// one), at once or after a delay on the manual clock.
#pragma once

#include "base/Log.h"
#include "engine/EngineClient.h"
#include "meetings/analysis/MeetingAnalyzer.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace quillmore::testing {

class AnalysisFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_unique<Settings>(files.filePath("settings.json"));
        settings->setMeetingModelLoad(1);  // no pauses unless a test asks for them
        engine = std::make_unique<EngineClient>(*settings, time, time);
        analyzer = std::make_unique<MeetingAnalyzer>(*engine, *settings, time, time);
        engine->setTransport([this](const QJsonObject& request, EngineClient::Completion done) {
            requests.append(request);
            sentAt.append(time.steadyMs());
            const QString cmd = request.value("cmd").toString();
            std::optional<QJsonObject> scripted = respond ? respond(request) : std::nullopt;
            QJsonObject answer = scripted           ? *scripted
                                 : queued[cmd].isEmpty() ? standing.value(cmd, QJsonObject{{"ok", true}})
                                                       : queued[cmd].takeFirst();
            answer.insert("id", request.value("id"));
            if (replyAfterMs == 0) return done(answer);
            time.after(std::chrono::milliseconds(replyAfterMs), &context, [done, answer] { done(answer); });
        });
        standing = {{"check_fast", QJsonObject{{"ok", true}, {"issues", QJsonArray{}}}},
                    {"check_deep", QJsonObject{{"ok", true}, {"issues", QJsonArray{}}}},
                    {"rewrite", QJsonObject{{"ok", false}, {"error", "local model unavailable: no model"}}},
                    {"generate", QJsonObject{{"ok", false}, {"error", "local model unavailable: no model"}}}};
        Log::flush();
        logStart = logLines().size();
    }

    // Runs the analysis of `report` to its end, moving the clock on while it waits.
    MeetingReport analyze(MeetingReport report) {
        auto task = analyzer->analyze(report, [this](const MeetingReport& r) { updates.append(r.note); });
        bool finished = false;
        task.start([&] { finished = true; });
        for (int i = 0; i < 100'000 && !finished; ++i) time.advance(100);
        EXPECT_TRUE(finished) << "the analysis never ended";
        return report;
    }

    // The requests of `cmd`, in order.
    QList<QJsonObject> sent(const QString& cmd) const {
        QList<QJsonObject> out;
        for (const QJsonObject& r : requests)
            if (r.value("cmd") == cmd) out.append(r);
        return out;
    }
    QStringList commands() const {
        QStringList out;
        for (const QJsonObject& r : requests) out.append(r.value("cmd").toString());
        return out;
    }

    QStringList logLines() const {
        Log::flush();
        QFile f(Log::directory() + "/app.log");
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        for (QString& line : lines) line = line.mid(line.indexOf(' ') + 1);  // without the time
        return lines;
    }
    // This test's log lines that begin with `prefix`.
    QStringList logged(const QString& prefix) const {
        QStringList out;
        for (const QString& line : logLines().mid(logStart))
            if (line.startsWith(prefix)) out.append(line);
        return out;
    }

    static QJsonObject answer(const QString& text) { return {{"ok", true}, {"text", text}}; }
    static QJsonObject issues(const QJsonArray& list) { return {{"ok", true}, {"issues", list}}; }
    static QJsonObject issue(qint64 start, qint64 end, const QString& original, const QString& fix,
                             const QString& kind = "grammar", const QString& category = "agreement",
                             const QString& message = "Use the right form.") {
        return {{"start", start},    {"end", end},           {"original", original}, {"suggestions", QJsonArray{fix}},
                {"kind", kind},      {"category", category}, {"message", message},   {"source", "rules"},
                {"severity", "error"}};
    }

    QTemporaryDir files;
    ManualTime time;
    QObject context;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<EngineClient> engine;
    std::unique_ptr<MeetingAnalyzer> analyzer;

    // The reply to a request, when the test answers by what was asked; else the queued reply of
    // its command, else the standing one.
    std::function<std::optional<QJsonObject>(const QJsonObject&)> respond;
    QHash<QString, QJsonObject> standing;
    QHash<QString, QList<QJsonObject>> queued;
    qint64 replyAfterMs = 0;
    QList<QJsonObject> requests;
    QList<qint64> sentAt;
    QStringList updates;
    qsizetype logStart = 0;
};

}  // namespace quillmore::testing
