// The meetings window's sidebar model: one entry per meeting folder, newest first, built from
// each folder's meta.json and report.json, and the meeting whose report is shown. Only the
// folder the recorder is writing counts as recording; any other folder without both files was
// left by a start that failed or a crash, and reads as interrupted. Main thread.
#pragma once

#include "meetings/MeetingReportFields.h"
#include "preferences/Theme.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class MeetingList : public QObject {
    Q_OBJECT

public:
    struct Entry {
        QString folder;
        std::optional<QDateTime> started;  // none when neither the report nor meta.json gives one
        std::optional<QString> title;
        double seconds = 0;
        std::optional<MeetingReportFields::Stage> stage;  // none without a report
        qint64 mistakes = 0;
        MeetingVerdict::Coverage coverage;
        bool recording = false;    // the recorder is writing this folder now
        bool interrupted = false;  // neither file, and nobody is writing it

        // The folder's name.
        QString id() const;
        bool operator==(const Entry&) const = default;
    };

    struct Status {
        QString text;
        DynamicColor color;
    };

    // The folder the recorder is writing now; none while it is not recording.
    using RecordingFolder = std::function<std::optional<QString>()>;

    // Lists the meetings inside `parent`.
    MeetingList(QString parent, RecordingFolder recordingFolder, QObject* owner = nullptr);

    const QList<Entry>& entries() const { return entries_; }
    const QString& parentFolder() const { return parent_; }
    // The folder of the report shown on the right; none at first.
    const std::optional<QString>& current() const { return current_; }
    void setCurrent(std::optional<QString> folder);

    // Reads the folders again; tells observers only of a real change.
    void reload();
    Entry entry(const QString& folder) const;

    // The three lines of a row.
    static QString name(const Entry& entry);
    static QString when(const Entry& entry);
    static Status status(const Entry& entry);
    // A meeting's length as the list and the report's header both write it: "42 min", "29 s".
    static QString duration(double seconds);

signals:
    void entriesChanged();
    void currentChanged();

private:
    QString parent_;
    RecordingFolder recordingFolder_;
    QList<Entry> entries_;
    std::optional<QString> current_;
};

}  // namespace quillmore
