// What a meeting's report tells the user outside the report window: the menu's one-line status
// while it is made and once it is done, and the notification when it needs the user or is ready.
#pragma once

#include "base/MeetingStatus.h"
#include "meetings/analysis/MeetingReport.h"

#include <QString>

#include <optional>

namespace quillmore::MeetingNotices {

MeetingStatus status(const MeetingReport& report);

struct Notice {
    QString title;
    QString body;
    bool operator==(const Notice&) const = default;
};
// Only a report that needs the user or is ready notifies; a failure does not.
std::optional<Notice> notice(const MeetingReport& report);

}  // namespace quillmore::MeetingNotices
