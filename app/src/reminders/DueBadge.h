// The due badge: a small butter-yellow dot on the tray icon while practice items are due, and
// "<count> due for practice" in the icon's tool tip. Hidden while a meeting is recorded, when the
// icon's corner belongs to the recording.
#pragma once

#include <QtGlobal>

namespace quillmore {

class StatusButton;

class DueBadge {
public:
    // As wide as the engine's count, so that no count wraps round to nought or below.
    qint64 count = 0;
    bool hiddenForRecording = false;

    // Shows the badge on this button from now on.
    void attach(StatusButton* button);
    // Applies `count` and `hiddenForRecording` to the button.
    void update();
    bool isVisible() const { return count >= 1 && !hiddenForRecording; }

private:
    StatusButton* button_ = nullptr;
};

}  // namespace quillmore
