// Moments of the user's session the app reacts to: the machine going to sleep, waking up, and the
// screen being locked. Each callback runs on the main thread.
#pragma once

#include <functional>

namespace quillmore {

class SessionEvents {
public:
    virtual ~SessionEvents() = default;

    std::function<void()> onWillSleep;
    std::function<void()> onDidWake;
    std::function<void()> onScreenLocked;
};

}  // namespace quillmore
