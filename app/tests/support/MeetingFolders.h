// A meetings folder of its own for one test (the data folder moves into a temporary folder), and
// small makers of meeting folders with the files a case needs.
#pragma once

#include "meetings/MeetingStore.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace quillmore::testing {

class MeetingFolders {
public:
    MeetingFolders() : saved_(qgetenv("XDG_DATA_HOME")), savedSupport_(qgetenv("QUILLMORE_SUPPORT_DIR")) {
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());
        qunsetenv("QUILLMORE_SUPPORT_DIR");
        QDir().mkpath(MeetingStore::meetingsFolder());
    }
    ~MeetingFolders() {
        qputenv("XDG_DATA_HOME", saved_);
        qputenv("QUILLMORE_SUPPORT_DIR", savedSupport_);
    }
    MeetingFolders(const MeetingFolders&) = delete;
    MeetingFolders& operator=(const MeetingFolders&) = delete;

    QString root() const { return MeetingStore::meetingsFolder(); }
    QString home() const { return home_.path(); }
    // A folder `name` in the meetings folder holding `files` (name, content).
    QString meeting(const QString& name, const QList<std::pair<QString, QByteArray>>& files = {}) const {
        const QString folder = QDir(root()).filePath(name);
        QDir().mkpath(folder);
        for (const auto& [file, content] : files) write(folder + '/' + file, content);
        return folder;
    }
    static void write(const QString& path, const QByteArray& content) {
        QFile out(path);
        if (out.open(QIODevice::WriteOnly)) out.write(content);
    }
    // Sets the modification time of a file or folder.
    static void touch(const QString& path, const QDateTime& modified) {
        const qint64 ms = modified.toMSecsSinceEpoch();
        const timespec times[2] = {{ms / 1000, (ms % 1000) * 1'000'000}, {ms / 1000, (ms % 1000) * 1'000'000}};
        utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    }
    static QByteArray meta(const QString& started, double seconds) {
        return QString(R"({"input":"TestMic","micStart":1.5,"output":"Speaker","seconds":%2,"started":"%1","systemStart":1.6})")
            .arg(started)
            .arg(seconds)
            .toUtf8();
    }
    // A whole report of `stage`, with `mistakes` mistakes in 5 sentences checked and, when given,
    // a title and a transcript of `seconds`.
    static QByteArray report(const QString& stage, int mistakes = 0, const QString& title = {},
                             std::optional<double> seconds = std::nullopt) {
        QString mistakeList;
        for (int i = 0; i < mistakes; ++i)
            mistakeList += QString(i ? "," : "") +
                           QString(R"({"id":%1,"line":0,"sentence":"I has it.","replacement":"have",)"
                                   R"("addedToPractice":false,"issue":{"start":2,"end":5,"original":"has",)"
                                   R"("suggestions":["have"],"kind":"grammar","category":"agreement",)"
                                   R"("message":"Use have.","source":"rules","severity":"error"}})")
                               .arg(i);
        QString extra;
        if (!title.isNull()) extra += QString(R"(,"title":"%1")").arg(title);
        if (seconds)
            extra += QString(R"(,"transcript":{"mode":"call","speakers":[],"lines":[],"youConfirmed":false,"seconds":%1})")
                         .arg(*seconds);
        return QString(R"({"started":"2025-03-04T09:15:02Z","stage":"%1","note":"","mistakes":[%2],"clarity":[],)"
                       R"("natural":[],"phrases":[],"checked":5,"skippedUnclear":0%3})")
            .arg(stage, mistakeList, extra)
            .toUtf8();
    }

private:
    QTemporaryDir home_;
    QByteArray saved_;
    QByteArray savedSupport_;
};

}  // namespace quillmore::testing
