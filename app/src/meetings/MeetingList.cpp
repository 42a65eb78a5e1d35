// A meta.json or report.json that cannot be read, or holds values of the wrong type, counts as
// absent; nothing here fails or deletes.
#include "meetings/MeetingList.h"

#include "base/IsoDate.h"
#include "base/LocaleFormat.h"
#include "meetings/MeetingStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <cmath>

namespace quillmore {
namespace {

// A file that can't be opened gives the same empty bytes as an empty one, so entry() treats both
// as absent.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace

QString MeetingList::Entry::id() const { return QFileInfo(folder).fileName(); }

MeetingList::MeetingList(QString parent, RecordingFolder recordingFolder, QObject* owner)
    : QObject(owner), parent_(std::move(parent)), recordingFolder_(std::move(recordingFolder)) {
    reload();
}

// Folders are compared as plain strings, so two spellings of one path count as a change.
// MeetingReports::open() cleans the path before it calls this.
void MeetingList::setCurrent(std::optional<QString> folder) {
    if (folder == current_) return;
    current_ = std::move(folder);
    emit currentChanged();
}

// The new list is built in full and compared before it replaces the old one, so a reload that
// finds nothing new emits nothing. The current folder is left alone even when it is gone from the
// list.
void MeetingList::reload() {
    QList<Entry> entries;
    for (const QString& folder : MeetingStore::folders(parent_)) entries.append(entry(folder));
    if (entries == entries_) return;
    entries_ = std::move(entries);
    emit entriesChanged();
}

MeetingList::Entry MeetingList::entry(const QString& folder) const {
    Entry e;
    e.folder = folder;
    const QByteArray metaBytes = readFile(folder + "/meta.json");
    // The last argument turns exceptions off: text that isn't JSON, empty bytes included, gives a
    // discarded value, for which is_object() is false.
    const nlohmann::json meta = nlohmann::json::parse(metaBytes.begin(), metaBytes.end(), nullptr, false);
    const bool hasMeta = meta.is_object();
    std::optional<QDateTime> metaStart;
    if (hasMeta)
        if (const auto started = meta.find("started"); started != meta.end() && started->is_string())
            metaStart = parseIsoDateTime(QString::fromStdString(started->get<std::string>()));

    const QByteArray reportBytes = readFile(folder + "/report.json");
    const auto report = reportBytes.isEmpty() ? std::nullopt : MeetingReportFields::decode(reportBytes);

    // The report wins over meta.json wherever both give a value; meta.json only fills in for what
    // the report lacks.
    e.started = report ? std::optional(report->started) : metaStart;
    if (report) e.title = report->title;
    if (report && report->transcriptSeconds)
        e.seconds = *report->transcriptSeconds;
    else if (hasMeta)
        if (const auto seconds = meta.find("seconds"); seconds != meta.end() && seconds->is_number())
            e.seconds = seconds->get<double>();
    if (report) {
        e.stage = report->stage;
        e.mistakes = report->mistakes;
        e.coverage = report->coverage;
    }
    // Either file rules out both flags, so the recorder is asked only when neither could be read.
    // Both paths are cleaned because a trailing slash would make the same folder look different.
    if (!hasMeta && !report) {
        const auto writing = recordingFolder_ ? recordingFolder_() : std::nullopt;
        e.recording = writing && QDir::cleanPath(*writing) == QDir::cleanPath(folder);
        e.interrupted = !e.recording;
    }
    return e;
}

QString MeetingList::name(const Entry& entry) {
    if (entry.recording) return "This meeting";
    if (entry.title && !entry.title->isEmpty()) return *entry.title;
    if (!entry.started) return "Meeting";
    // The same locale and time zone as the report's header, so both write the time alike.
    return "Meeting at " + LocaleFormat::time(entry.started->toLocalTime(), false);
}

// A missing start or a zero length is left out together with its separator.
QString MeetingList::when(const Entry& entry) {
    QStringList parts;
    if (entry.started) parts << LocaleFormat::skeleton(entry.started->toLocalTime(), "EEEdMMM");
    if (entry.seconds > 0) parts << duration(entry.seconds);
    return parts.join(" \u00B7 ");
}

// Rounds to the nearest minute and falls back to whole seconds below half a minute: 29.9 gives "29
// s", 30 gives "1 min" and 90 gives "2 min".
QString MeetingList::duration(double seconds) {
    const double minutes = std::round(seconds / 60);
    if (minutes >= 1) return QString::number(static_cast<qint64>(minutes)) + " min";
    return QString::number(static_cast<qint64>(seconds)) + " s";
}

// Recording and interrupted entries have no stage, so they must be tested first or they would read
// as "Preparing". That text is also what a meeting with only meta.json gets.
MeetingList::Status MeetingList::status(const Entry& entry) {
    using Stage = MeetingReportFields::Stage;
    if (entry.recording) return {"Recording now\u2026", Theme::pink.strong};
    if (entry.interrupted) return {"Recording interrupted", Theme::pink.strong};
    if (!entry.stage || *entry.stage == Stage::transcribing || *entry.stage == Stage::analyzing)
        return {"Preparing\u2026", Theme::inkSoft};
    switch (*entry.stage) {
        case Stage::needsYou: return {"Which voice is yours?", Theme::pink.strong};
        case Stage::ready:
            // Coverage matters only when no mistakes were found: three mistakes in a partly
            // checked meeting still read "3 to fix".
            if (entry.mistakes == 0 && entry.coverage.nothingChecked()) return {"Nothing checked", Theme::inkSoft};
            if (entry.mistakes == 0 && entry.coverage.partial()) return {"Partly checked", Theme::inkSoft};
            if (entry.mistakes == 0) return {"Nothing to fix", Theme::mint.strong};
            return {QString::number(entry.mistakes) + " to fix", Theme::amber.strong};
        case Stage::failed: return {"Couldn't be made", Theme::pink.strong};
        default: return {"Preparing\u2026", Theme::inkSoft};
    }
}

}  // namespace quillmore
