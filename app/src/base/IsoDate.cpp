// Stricter than Qt's ISO reading, which also takes fractions and times without a zone.
#include "base/IsoDate.h"

#include <QRegularExpression>

namespace quillmore {

QString isoDateTime(const QDateTime& time) {
    QDateTime utc = time.toUTC();
    utc.setTime(QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
    return utc.toString(Qt::ISODate);
}

std::optional<QDateTime> parseIsoDateTime(const QString& text) {
    static const QRegularExpression form(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)");
    if (!form.match(text).hasMatch()) return std::nullopt;
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid()) return std::nullopt;
    return time;
}

}  // namespace quillmore
