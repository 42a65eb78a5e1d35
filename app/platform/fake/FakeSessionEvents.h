// Session events a test sets off by hand.
#pragma once

#include "platform/SessionEvents.h"

namespace quillmore {

class FakeSessionEvents final : public SessionEvents {
public:
    void sleep() {
        if (onWillSleep) onWillSleep();
    }
    void wake() {
        if (onDidWake) onDidWake();
    }
    void lock() {
        if (onScreenLocked) onScreenLocked();
    }
};

}  // namespace quillmore
