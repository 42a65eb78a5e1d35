// What the meetings list reads of a meeting's report.json: its start, stage, title, the
// transcript's length and the number of mistakes. The file is taken only when its top-level
// record is whole (every key the report always writes, each of its type).
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmore {

struct MeetingReportFields {
    enum class Stage { transcribing, needsYou, analyzing, ready, failed };

    QDateTime started;
    Stage stage = Stage::transcribing;
    std::optional<QString> title;
    std::optional<double> transcriptSeconds;  // the transcript's length, when there is one
    qint64 mistakes = 0;

    // None when the bytes are not a report.
    static std::optional<MeetingReportFields> decode(const QByteArray& bytes);
    // The stage of a raw value ("needsYou" …); none for any other text.
    static std::optional<Stage> stageNamed(const QString& raw);
};

}  // namespace quillmore
