// The time the app reads: the wall clock for records and a steady clock for measuring durations.
#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace quillmore {

class Clock {
public:
    virtual ~Clock() = default;
    // Current wall-clock time (for time stamps and records).
    virtual QDateTime now() const = 0;
    // Milliseconds on a clock that never goes back (for elapsed times only).
    virtual qint64 steadyMs() const = 0;
};

}  // namespace quillmore
