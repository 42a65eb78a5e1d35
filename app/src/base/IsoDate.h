// Times in the ISO 8601 internet form that meeting files keep: "2025-03-04T09:15:02Z", whole
// seconds, a zone always given.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quillmore {

// `time` in UTC, whole seconds, with "Z".
QString isoDateTime(const QDateTime& time);
// The time a text of that form gives (any zone offset); none for any other text.
std::optional<QDateTime> parseIsoDateTime(const QString& text);

}  // namespace quillmore
