// When a stored lesson was written, said relative to now as the desktop's locale says it:
// "2 days ago", "3 minutes ago", "in 1 hour" for a time still ahead.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace quillmore {

// `created` in seconds since 1970. The unit is the largest of year, month, week, day, hour, minute
// and second whose whole count is at least 1 (seconds when under one); numbers and full unit names
// in `locale`.
QString savedDate(qint64 created, const QDateTime& now, const QLocale& locale = QLocale());

}  // namespace quillmore
