// Time changes a test sets off by hand.
#pragma once

#include "platform/TimeChanges.h"

namespace quillmore {

class FakeTimeChanges final : public TimeChanges {
public:
    void clockChanged() {
        if (onClockChange) onClockChange();
    }
    void timeZoneChanged() {
        if (onTimeZoneChange) onTimeZoneChange();
    }
};

}  // namespace quillmore
