// The relative date of a stored lesson, through ICU's relative date-time formatter.
#include "lessons/SavedDate.h"

#include <QTimeZone>

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>

namespace quillmore {
namespace {

// Whole calendar months from `from` to `to` (both in local time), from ≤ to.
qint64 wholeMonths(const QDateTime& from, const QDateTime& to) {
    qint64 months = (to.date().year() - from.date().year()) * 12 + (to.date().month() - from.date().month());
    while (months > 0 && from.addMonths(static_cast<int>(months)) > to) --months;
    return months;
}

}  // namespace

QString savedDate(qint64 created, const QDateTime& now, const QLocale& locale) {
    const QDateTime then = QDateTime::fromSecsSinceEpoch(created).toTimeZone(now.timeZone());
    const bool ahead = then > now;
    const QDateTime& earlier = ahead ? now : then;
    const QDateTime& later = ahead ? then : now;
    const qint64 seconds = earlier.secsTo(later);
    const qint64 months = wholeMonths(earlier, later);

    struct Unit {
        URelativeDateTimeUnit unit;
        qint64 count;
    };
    const std::array<Unit, 7> units{{
        {UDAT_REL_UNIT_YEAR, months / 12},
        {UDAT_REL_UNIT_MONTH, months},
        {UDAT_REL_UNIT_WEEK, seconds / (7 * 86400)},
        {UDAT_REL_UNIT_DAY, seconds / 86400},
        {UDAT_REL_UNIT_HOUR, seconds / 3600},
        {UDAT_REL_UNIT_MINUTE, seconds / 60},
        {UDAT_REL_UNIT_SECOND, seconds},
    }};
    const Unit chosen = *std::find_if(units.begin(), units.end() - 1, [](const Unit& u) { return u.count >= 1; });

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where(locale.name().toUtf8().constData());
    icu::RelativeDateTimeFormatter formatter(where, nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString out;
    // A negative zero still reads as the past: "0 seconds ago".
    const double offset = ahead ? double(chosen.count) : -double(chosen.count);
    formatter.formatNumeric(offset, chosen.unit, out, status);
    if (U_FAILURE(status)) return QLocale::c().toString(then, QLocale::ShortFormat);
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

}  // namespace quillmore
