// A selection as the rewrite sends it: chat mention pills, which a field's accessible text spells
// out over several lines, folded to their mention, and the way back from edits of the folded text
// to edits of the field's own text. Ranges are UTF-16 units.
#pragma once

#include "cards/RewriteDiff.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillmore {

struct FieldText {
    struct Span {
        TextRange text;  // the mention in `text`
        TextRange raw;   // the whole pill in `raw`
        bool operator==(const Span&) const = default;
    };

    explicit FieldText(const QString& raw);

    QString raw;
    QString text;
    QList<Span> spans;

    // The edits of `text` moved onto `raw`; none when one of them touches a folded pill.
    std::optional<QList<RewriteDiff::Edit>> rawEdits(const QList<RewriteDiff::Edit>& edits) const;
};

}  // namespace quillmore
