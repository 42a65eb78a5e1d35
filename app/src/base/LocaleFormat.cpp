// One ICU formatter per call: these texts are drawn rarely, and the user's locale may change.
#include "base/LocaleFormat.h"

#include "base/IcuText.h"

#include <QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/listformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <vector>

namespace quillmore::LocaleFormat {
namespace {

// The name carries language and territory, such as de_DE, a form that ICU takes.
icu::Locale icuLocale(const QLocale& locale) { return icu::Locale(locale.name().toStdString().c_str()); }

// Borrows the formatter but changes its time zone, so the callers each pass one of their own. A
// null one, which ICU's factories return on failure, falls back to ISO text.
QString format(icu::DateFormat* formatter, const QDateTime& at) {
    if (!formatter) return at.toString(Qt::ISODate);
    const QByteArray zone = at.timeZone().id();
    // Without this the text would be in ICU's default zone, not the zone of the given time. The
    // formatter takes ownership of the new zone, so nothing deletes it here.
    formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.toStdString())));
    icu::UnicodeString out;
    formatter->format(static_cast<UDate>(at.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

}  // namespace

QString time(const QDateTime& at, bool seconds, const QLocale& locale) {
    // ICU's medium style shows seconds and its short style leaves them out.
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createTimeInstance(
        seconds ? icu::DateFormat::kMedium : icu::DateFormat::kShort, icuLocale(locale)));
    return format(formatter.get(), at);
}

QString mediumDate(const QDateTime& at, const QLocale& locale) {
    std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, icuLocale(locale)));
    return format(formatter.get(), at);
}

QString mediumDateShortTime(const QDateTime& at, const QLocale& locale) {
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, icuLocale(locale)));
    return format(formatter.get(), at);
}

QString skeleton(const QDateTime& at, const char* fields, const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = icuLocale(locale);
    std::unique_ptr<icu::DateTimePatternGenerator> patterns(icu::DateTimePatternGenerator::createInstance(where, status));
    // Checked before the generator is used, since it may be null after a failure.
    if (U_FAILURE(status)) return at.toString(Qt::ISODate);
    const icu::UnicodeString pattern = patterns->getBestPattern(icu::UnicodeString(fields), status);
    icu::SimpleDateFormat formatter(pattern, where, status);
    // ICU calls do nothing once the status holds a failure, so one check covers both the pattern
    // and the formatter.
    if (U_FAILURE(status)) return at.toString(Qt::ISODate);
    return format(&formatter, at);
}

QString list(const QStringList& items, const QLocale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(icuLocale(locale), status));
    if (U_FAILURE(status)) return items.join(", ");
    std::vector<icu::UnicodeString> parts;
    for (const QString& item : items) parts.push_back(icu::UnicodeString::fromUTF8(item.toStdString()));
    icu::UnicodeString out;
    // Joins the items in the locale's own way, such as "a, b, and c" in American English; a
    // failure falls back to plain commas.
    formatter->format(parts.data(), int32_t(parts.size()), out, status);
    return U_FAILURE(status) ? items.join(", ") : fromIcu(out);
}

}  // namespace quillmore::LocaleFormat
