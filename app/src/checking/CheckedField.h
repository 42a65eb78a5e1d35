// The field the checking coordinator follows, as the parts it composes read it: the focused
// element, its application, the text read last and the issues shown on it. The coordinator
// alone writes it.
#pragma once

#include "engine/Models.h"
#include "platform/Accessibility.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace quillmore {

struct CheckedField {
    std::optional<AccessibleElement> element;
    QString bundleID;  // empty when the application is unknown
    QString text;
    QList<Issue> issues;
};

// Per application, the last offset between where words were expected and where the field
// selected them (some count line breaks differently): the hint for the next selection there.
using SelectionShifts = QHash<QString, qint64>;

}  // namespace quillmore
