// Changes of the time the user lives in: the system clock set to another time, and another time
// zone. Each callback runs on the main thread.
#pragma once

#include <functional>

namespace quillmore {

class TimeChanges {
public:
    virtual ~TimeChanges() = default;

    std::function<void()> onClockChange;
    std::function<void()> onTimeZoneChange;
};

}  // namespace quillmore
