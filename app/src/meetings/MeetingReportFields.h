// What the meetings list reads of a meeting's report.json: its start, stage, title, the
// transcript's length and the number of mistakes. The file is read by the report's own rules, so
// a report the report model cannot read shows no title, stage or mistakes here either.
#pragma once

#include "meetings/analysis/MeetingReport.h"
#include "meetings/analysis/MeetingVerdict.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmore {

struct MeetingReportFields {
    using Stage = MeetingReport::Stage;

    QDateTime started;
    Stage stage = Stage::transcribing;
    std::optional<QString> title;
    std::optional<double> transcriptSeconds;  // the transcript's length, when there is one
    qint64 mistakes = 0;
    MeetingVerdict::Coverage coverage;

    // None when the bytes are not a report.
    static std::optional<MeetingReportFields> decode(const QByteArray& bytes);
};

}  // namespace quillmore
