/*
 * Decodes a report with MeetingReport's own decoder and copies out the few values the meetings
 * list needs, with the mistakes cut down to their number and the coverage worked out from the
 * whole report.
 */
#include "meetings/MeetingReportFields.h"

namespace quillmore {

std::optional<MeetingReportFields> MeetingReportFields::decode(const QByteArray& bytes) {
    const auto report = MeetingReport::decode(bytes);
    if (!report) return std::nullopt;
    MeetingReportFields fields;
    fields.started = report->started;
    fields.stage = report->stage;
    fields.title = report->title;
    fields.mistakes = report->mistakes.size();
    fields.coverage = MeetingVerdict::Coverage::of(*report);
    if (report->transcript) fields.transcriptSeconds = report->transcript->seconds;
    return fields;
}

}  // namespace quillmore
