// Times of day on the user's calendar, where a time can be missing (a daylight-saving gap) or
// come twice (the hour repeated when clocks go back).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

namespace quillmore {

// `time` on `date` in `zone`: the first of two when it comes twice, and the next existing minute
// when it does not exist on that day.
QDateTime atTimeOfDay(QDate date, QTime time, const QTimeZone& zone);

}  // namespace quillmore
