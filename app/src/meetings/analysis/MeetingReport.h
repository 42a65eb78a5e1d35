// Everything known about one recorded meeting once its recording has stopped: the stage of its
// processing, the transcript, title, gist and notes, the user's mistakes and clarity questions,
// natural rewrites and phrases to borrow. Its only stored form is report.json in the meeting's
// folder, read strictly (the whole file or nothing) and written whole, atomically.
#pragma once

#include "engine/Models.h"
#include "meetings/MeetingTranscript.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <variant>

namespace quillmore {

struct MeetingReport {
    enum class Stage { transcribing, needsYou, analyzing, ready, failed };

    struct Note {
        enum class Kind { fact, decided, task, open, idea };
        qint64 id = 0;
        Kind kind = Kind::fact;
        QString text;
        qint64 line = 0;            // the transcript line the note rests on
        std::optional<QString> who;  // a task's owner
        bool operator==(const Note&) const = default;
    };

    // One finding in one of the user's sentences; the issue's offsets count in `sentence`.
    struct Mistake {
        qint64 id = 0;
        qint64 line = 0;
        QString sentence;
        Issue issue;
        QString replacement;
        bool addedToPractice = false;
        bool operator==(const Mistake&) const = default;

        // The sentence with the fix applied; unchanged when the range is not inside it.
        QString fixed() const;
    };

    struct Rewrite {
        qint64 id = 0;
        qint64 line = 0;
        QString original;
        QString natural;
        bool operator==(const Rewrite&) const = default;
    };

    struct Phrase {
        qint64 id = 0;
        QString phrase;
        QString meaning;
        QString example;  // the text of the line in which it was said
        QString speaker;  // who said it, as shown
        std::optional<qint64> line;
        bool operator==(const Phrase&) const = default;
    };

    QDateTime started;
    Stage stage = Stage::transcribing;
    QString note;  // the step under way, or why it failed
    std::optional<MeetingTranscript> transcript;
    std::optional<QString> title;
    std::optional<QString> about;
    std::optional<QList<Note>> notes;  // absent until the summary step
    QList<Mistake> mistakes;
    QList<Mistake> clarity;
    QList<Rewrite> natural;
    QList<Phrase> phrases;
    qint64 checked = 0;
    qint64 skippedUnclear = 0;
    bool rulesOnly = false;  // the model's check did not run on every chunk

    bool operator==(const MeetingReport&) const = default;

    // A new report, before any processing.
    static MeetingReport fresh(const QDateTime& started);

    static QString rawValue(Stage stage);
    static std::optional<Stage> stageNamed(const QString& raw);
    static QString rawValue(Note::Kind kind);
    static std::optional<Note::Kind> kindNamed(const QString& raw);

    // The gist and the notes as plain text, for the clipboard.
    QString summaryText() const;

    // The file's JSON form: sorted keys, absent optionals left out. Fails (none) on a number that
    // is not finite.
    std::optional<nlohmann::json> toJson() const;
    static std::optional<MeetingReport> fromJson(const nlohmann::json& value, QString* error = nullptr);
    // The report in `bytes`; none when any rule of the format is broken.
    static std::optional<MeetingReport> decode(const QByteArray& bytes, QString* error = nullptr);

    // Why a meeting folder gave no report: it has no report.json, or one that does not decode.
    enum class Unread { missing, unreadable };
    static std::variant<MeetingReport, Unread> read(const QString& folder);
    // Writes report.json in `folder` (private to the user) through a temporary file renamed over
    // it; on any failure nothing changes and nobody is told. Never creates the folder.
    void save(const QString& folder) const;

    static constexpr const char* fileName = "report.json";
};

}  // namespace quillmore
