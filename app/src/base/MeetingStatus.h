// One line about the processing of the latest meeting, for the menu panel.
#pragma once

#include <QString>

namespace quillmore {

struct MeetingStatus {
    QString text;
    bool busy = false;  // work still in progress
    bool operator==(const MeetingStatus&) const = default;
};

}  // namespace quillmore
