/*
 * Words a report's stage for the menu and for a notification. Both functions read only the report
 * they are given, and for a ready one both take their verdict from the same Coverage, so the two
 * texts rest on the same numbers.
 */
#include "meetings/reports/MeetingNotices.h"

#include "meetings/analysis/MeetingVerdict.h"

#include <QStringList>

namespace quillmore::MeetingNotices {

namespace {

// `one` and `many` bring their own leading space.
QString count(qsizetype n, const char* one, const char* many) { return QString::number(n) + (n == 1 ? one : many); }

}  // namespace

MeetingStatus status(const MeetingReport& report) {
    switch (report.stage) {
    case MeetingReport::Stage::transcribing:
    case MeetingReport::Stage::analyzing:
        // The stored note is shown only in these two stages; a failed report gets a fixed
        // sentence, not its stored reason.
        return {report.note.isEmpty() ? QStringLiteral("Preparing your report\u2026") : report.note, true};
    case MeetingReport::Stage::needsYou: return {"Your report needs you: which voice is yours?", false};
    case MeetingReport::Stage::ready:
        return {"Report ready \u00B7 " +
                    MeetingVerdict::statusCount(MeetingVerdict::Coverage::of(report), report.mistakes.size()),
                false};
    case MeetingReport::Stage::failed: return {"The report couldn't be made.", false};
    }
    // Reached only by a value outside the enum, since each stage returns above.
    return {};
}

std::optional<Notice> notice(const MeetingReport& report) {
    if (report.stage == MeetingReport::Stage::needsYou)
        return Notice{"Which voice is yours?", "Pick your voice, and your meeting report will be ready in a minute."};
    if (report.stage != MeetingReport::Stage::ready) return std::nullopt;
    // The verdict gives at least one part, so the body is not empty even when the lists below are.
    // Two clarity questions and one phrase add "2 to make clearer" and "1 phrase to borrow".
    QStringList parts = MeetingVerdict::noticeParts(MeetingVerdict::Coverage::of(report), report.mistakes.size());
    if (!report.clarity.isEmpty()) parts.append(QString::number(report.clarity.size()) + " to make clearer");
    if (!report.natural.isEmpty()) parts.append(QString::number(report.natural.size()) + " to say more naturally");
    if (!report.phrases.isEmpty()) parts.append(count(report.phrases.size(), " phrase", " phrases") + " to borrow");
    return Notice{"Your meeting report is ready", parts.join(" \u00B7 ")};
}

}  // namespace quillmore::MeetingNotices
