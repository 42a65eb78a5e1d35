// Where meetings live on disk: one folder per meeting, named for its start time, inside the
// meetings folder of the user's data folder; the listing order, the newest finished report, the
// seven-day audio retention and the removal of a meeting. Main thread; no state of its own.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmore::MeetingStore {

// Inside the data folder (QUILLMORE_SUPPORT_DIR, else $XDG_DATA_HOME/Quillmore), so that
// every data folder has meetings and a voice of its own; neither getter creates anything.
QString meetingsFolder();
QString speechFolder();

// The meeting folders directly inside `parent`, newest first (by name, descending); hidden
// folders count, plain files and links do not; empty when `parent` cannot be listed.
QStringList folders(const QString& parent);
// The newest meeting folder that holds a report.json; none when none does.
std::optional<QString> lastReportFolder();
// Removes mic.wav and system.wav of every meeting last modified more than seven days before `now`.
void removeOldAudio(const QDateTime& now);
// Whether `folder` is a meeting: a real folder directly inside the meetings folder, named for
// a start time or holding meta.json.
bool isMeetingFolder(const QString& folder);
// The folder an absolute `path` names once its links are resolved, when that is a folder directly
// inside `parent` (resolved the same way); none for any other path.
std::optional<QString> directChild(const QString& path, const QString& parent);
// Removes a meeting folder with everything in it; only a real folder directly inside the
// meetings folder that looks like a meeting (named for a start time, or holding meta.json).
void deleteFolder(const QString& folder);

// The folder name of a meeting started at `start`: its ISO 8601 time in UTC with "-" for ":"
// ("2025-03-04T09-15-02Z").
QString folderName(const QDateTime& start);
// Whether a folder name is one that createFolder gives.
bool isMeetingName(const QString& name);
// Creates a new meeting folder inside `parent` (made when missing) for a start at `start`, never
// one that exists: a second start in the same second gets "-2", then "-3" …; none, with the
// reason in `error`, when it cannot.
std::optional<QString> createFolder(const QString& parent, const QDateTime& start, QString* error);

inline constexpr qint64 audioKeptSeconds = 604800;

}  // namespace quillmore::MeetingStore
