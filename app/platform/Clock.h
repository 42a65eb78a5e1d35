// The time the app reads: the wall clock for records, a steady clock for measuring durations, and
// the host clock on which recorded tracks are lined up.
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
    // Nanoseconds on the host's monotonic clock; any thread may read it, so capture threads stamp
    // the first buffer of a track with it.
    virtual quint64 hostTicks() const = 0;
    // Ticks of hostTicks() in seconds.
    static double hostSeconds(quint64 ticks) { return static_cast<double>(ticks) / 1e9; }
};

}  // namespace quillmore
