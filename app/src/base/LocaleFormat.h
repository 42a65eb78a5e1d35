// Dates, times and lists as the user's locale writes them (through ICU), each date in the time
// zone it carries: time styles with and without seconds, the medium date, a date skeleton whose
// order and separators the locale chooses, and a list joined with the locale's conjunction.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace quillmore::LocaleFormat {

// "3:04:05 PM" with seconds, "3:04 PM" without (en_US).
QString time(const QDateTime& at, bool seconds, const QLocale& locale = QLocale());
// "Dec 28, 2026" (en_US).
QString mediumDate(const QDateTime& at, const QLocale& locale = QLocale());
// "Dec 28, 2026, 3:04 PM" (en_US).
QString mediumDateShortTime(const QDateTime& at, const QLocale& locale = QLocale());
// The fields of an ICU skeleton ("dMMMjmm" → "Dec 28, 3:04 PM") in the locale's order.
QString skeleton(const QDateTime& at, const char* skeleton, const QLocale& locale = QLocale());
// "a, b, and c" (en_US); one item alone, none empty.
QString list(const QStringList& items, const QLocale& locale = QLocale());

}  // namespace quillmore::LocaleFormat
