// A folder counts as a meeting only when it is a real folder (a link to one is never followed)
// directly inside the meetings folder, so neither deleting nor pruning can reach anything else.
#include "meetings/MeetingStore.h"

#include "base/IsoDate.h"
#include "base/Log.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace quillmore::MeetingStore {
namespace {

// Read afresh at each call and never created here, unlike Settings::supportDir().
QString dataFolder() { return QDir::cleanPath(Settings::supportDirFor(QProcessEnvironment::systemEnvironment())); }

// The names MeetingRecorder::begin() gives its track files; removeOldAudio() deletes nothing else,
// so both must change together.
const char* const kTracks[] = {"mic.wav", "system.wav"};

}  // namespace

QString meetingsFolder() { return dataFolder() + "/meetings"; }

QString speechFolder() { return dataFolder() + "/speech"; }

// Sorts by name, descending. Meeting names begin with a fixed-width, year-first start time, so
// this puts the newest first without reading a file. Other callers rely on that order for finding
// the last report and for pruning.
QStringList folders(const QString& parent) {
    const QFileInfoList entries =
        QDir(parent).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    QStringList out;
    for (const QFileInfo& entry : entries) out << entry.absoluteFilePath();
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return QFileInfo(b).fileName() < QFileInfo(a).fileName();
    });
    return out;
}

// The first match is the newest, because folders() sorts that way. Only the file's presence is
// tested, not whether it can be read.
std::optional<QString> lastReportFolder() {
    for (const QString& folder : folders(meetingsFolder()))
        if (QFileInfo::exists(folder + "/report.json")) return folder;
    return std::nullopt;
}

// Goes by each track's own modification time, not the meeting's start. The folder and its JSON
// files stay, so the meeting remains in the list.
void removeOldAudio(const QDateTime& now) {
    const QDateTime cutoff = now.addSecs(-audioKeptSeconds);
    for (const QString& folder : folders(meetingsFolder())) {
        const QString name = QFileInfo(folder).fileName();
        for (const char* track : kTracks) {
            const QString path = folder + '/' + track;
            const QFileInfo info(path);
            if (!info.exists() && !info.isSymLink()) continue;
            const QDateTime modified = info.lastModified();
            // A track exactly at the cutoff is kept, and so is one whose time can't be read.
            if (!modified.isValid() || !(modified < cutoff)) continue;
            QFile file(path);
            if (file.remove())
                Log::info("meeting: removed old audio " + name + '/' + track);
            else
                Log::info("meeting: couldn't remove old audio " + name + '/' + track + ": " + file.errorString());
        }
    }
}

// Accepts "2025-03-04T09-15-30Z" and "2025-03-04T09-15-30Z-2", but not a suffix of "-0" or "-02".
// Only the shape is checked, not whether the date exists.
bool isMeetingName(const QString& name) {
    static const QRegularExpression form(R"(^\d{4}-\d{2}-\d{2}T\d{2}-\d{2}-\d{2}Z(-[1-9]\d*)?$)");
    return form.match(name).hasMatch();
}

namespace {

// Why `folder` may not be deleted as a meeting; none when it may.
std::optional<QString> refusal(const QString& folder) {
    const QFileInfo info(folder);
    // A link whose target is gone doesn't "exist" either; the second test lets it through to the
    // next line, which refuses it as a link.
    if (!info.exists() && !info.isSymLink()) return QString("The folder doesn't exist.");
    if (info.isSymLink() || !info.isDir()) return QString("It isn't a folder.");
    // Both sides are resolved, so a data folder reached through a link still matches. The empty
    // test is needed because two paths that can't be resolved would otherwise compare equal.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (parent.isEmpty() || parent != QFileInfo(meetingsFolder()).canonicalFilePath())
        return QString("It isn't in the meetings folder.");
    // A folder with another name still counts as a meeting when it holds a meta.json.
    if (!isMeetingName(info.fileName()) && !QFileInfo::exists(folder + "/meta.json"))
        return QString("It isn't a meeting folder.");
    return std::nullopt;
}

}  // namespace

// Unlike refusal(), this resolves the path itself: a link from elsewhere to a folder directly
// inside `parent` gives that folder's real path. Relative paths, files and folders nested deeper
// give none.
std::optional<QString> directChild(const QString& path, const QString& parent) {
    if (!QDir::isAbsolutePath(path)) return std::nullopt;
    const QString resolved = QFileInfo(path).canonicalFilePath();
    const QString meetings = QFileInfo(parent).canonicalFilePath();
    if (resolved.isEmpty() || meetings.isEmpty() || !QFileInfo(resolved).isDir()) return std::nullopt;
    if (QFileInfo(resolved).absolutePath() != meetings) return std::nullopt;
    return resolved;
}

bool isMeetingFolder(const QString& folder) { return !refusal(QDir::cleanPath(folder)); }

void deleteFolder(const QString& folder) {
    // Cleaning drops a trailing slash, with which fileName() would be empty and the name test
    // would fail.
    const QString cleaned = QDir::cleanPath(folder);
    const QString name = QFileInfo(cleaned).fileName();
    if (const auto why = refusal(cleaned)) {
        Log::info("meeting: couldn't delete " + name + ": " + *why);
        return;
    }
    std::error_code error;
    // The overload with an error code reports failure without throwing. Links inside the folder
    // are removed themselves; their targets are not touched.
    std::filesystem::remove_all(QFile::encodeName(cleaned).toStdString(), error);
    if (error)
        Log::info("meeting: couldn't delete " + name + ": " + QString::fromStdString(error.message()));
    else
        Log::info("meeting: deleted " + name);
}

// Turns 09:15:30 into 09-15-30. The result has to keep matching isMeetingName(), or a new folder
// without meta.json could not be deleted.
QString folderName(const QDateTime& start) { return isoDateTime(start).replace(':', '-'); }

std::optional<QString> createFolder(const QString& parent, const QDateTime& start, QString* error) {
    if (!QDir().mkpath(parent)) {
        if (error) *error = "The meetings folder couldn't be created.";
        return std::nullopt;
    }
    // Meetings hold the user's voice: their folders are the user's alone.
    QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString base = QDir(parent).filePath(folderName(start));
    // The first try uses the bare name, later ones add "-2" up to "-999" for meetings begun in the
    // same second.
    for (int n = 1; n < 1000; ++n) {
        const QString path = n == 1 ? base : base + '-' + QString::number(n);
        // mkdir either creates the folder or fails, so no two calls can get the same one, and 0700
        // keeps others out from the moment it exists. Only a name already taken is worth another
        // try.
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0) return path;
        if (errno != EEXIST) {
            if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
            return std::nullopt;
        }
    }
    if (error) *error = "Too many meetings started in the same second.";
    return std::nullopt;
}

}  // namespace quillmore::MeetingStore
