// An engine the test speaks for: the client's requests are kept with their completions, and the
// test answers them when and in what order it likes (or has a command answered at once).
#pragma once

#include "engine/EngineClient.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quillmore::testing {

class ScriptedEngine {
public:
    struct Request {
        QJsonObject fields;
        EngineClient::Completion completion;
        bool answered = false;
        QString cmd() const { return fields.value("cmd").toString(); }
    };

    ScriptedEngine() : settings(dir.filePath("settings.json")), client(settings, time, time) {
        client.setTransport([this](const QJsonObject& fields, EngineClient::Completion completion) {
            requests.append({fields, std::move(completion)});
            const QString cmd = fields.value("cmd").toString();
            if (immediate.contains(cmd)) answer(requests.size() - 1, immediate.value(cmd));
        });
    }

    // Every later `cmd` is answered with `reply` within the call.
    void answerAtOnce(const QString& cmd, const QJsonObject& reply) { immediate.insert(cmd, reply); }

    void answer(qsizetype index, const QJsonObject& reply) {
        Request& request = requests[index];
        ASSERT_FALSE(request.answered) << "request " << index << " answered twice";
        request.answered = true;
        QJsonObject full = reply;
        full.insert("id", request.fields.value("id"));
        request.completion(full);
    }

    // Answers the last request of `cmd` that is still waiting.
    void answerLast(const QString& cmd, const QJsonObject& reply) {
        for (qsizetype i = requests.size() - 1; i >= 0; --i)
            if (requests[i].cmd() == cmd && !requests[i].answered) return answer(i, reply);
        FAIL() << "no waiting " << cmd.toStdString();
    }

    QList<qsizetype> indexesOf(const QString& cmd) const {
        QList<qsizetype> out;
        for (qsizetype i = 0; i < requests.size(); ++i)
            if (requests[i].cmd() == cmd) out.append(i);
        return out;
    }
    qsizetype count(const QString& cmd) const { return indexesOf(cmd).size(); }
    QJsonObject last(const QString& cmd) const {
        const QList<qsizetype> found = indexesOf(cmd);
        return found.isEmpty() ? QJsonObject{} : requests[found.last()].fields;
    }

    QTemporaryDir dir;
    ManualTime time;
    Settings settings;
    EngineClient client;
    QList<Request> requests;
    QHash<QString, QJsonObject> immediate;
};

}  // namespace quillmore::testing
