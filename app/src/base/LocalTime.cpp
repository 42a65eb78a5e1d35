// Finding a wall-clock time by the offsets in force around it.
#include "base/LocalTime.h"

#include <optional>

namespace quillmore {
namespace {

// The earliest instant whose wall-clock reading in `zone` is `wall` (seconds of the wall clock
// counted as if it were UTC); none when no instant reads so.
std::optional<qint64> earliestInstant(qint64 wall, const QTimeZone& zone) {
    std::optional<qint64> best;
    // Any transition on the day lies within half a day of the time, so these two offsets are the
    // ones in force on either side of it.
    for (const qint64 probe : {wall - 43200, wall + 43200}) {
        const int offset = zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(probe, QTimeZone::utc()));
        const qint64 instant = wall - offset;
        if (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc())) != offset) continue;
        if (!best || instant < *best) best = instant;
    }
    return best;
}

}  // namespace

QDateTime atTimeOfDay(QDate date, QTime time, const QTimeZone& zone) {
    const qint64 wall = QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
    // A gap is at most a few hours long; the first minute after it is the next existing time.
    for (qint64 minute = 0; minute <= 24 * 60; ++minute)
        if (const auto instant = earliestInstant(wall + minute * 60, zone))
            return QDateTime::fromSecsSinceEpoch(*instant, zone);
    return QDateTime(date, time, zone);
}

}  // namespace quillmore
