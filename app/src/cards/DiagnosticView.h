// The box under a model finding that says how long the model took and which text it looked at;
// shown only while the diagnostics setting is on.
#pragma once

#include "engine/Models.h"

#include <QWidget>

namespace quillmore {

class DiagnosticView : public QWidget {
    Q_OBJECT

public:
    DiagnosticView(const Issue& issue, const AIDiagnostic& diag, QWidget* parent = nullptr);

    // The checked text around the finding; counts are in characters as the user sees them.
    struct Excerpt {
        QString before;
        QString emphasised;  // the finding, empty when it is not in the text
        QString after;
        bool operator==(const Excerpt&) const = default;
    };

    // "999 ms", "1.0 s".
    static QString seconds(qint64 ms);
    // "waited 4.2 s · model 1.3 s · queued 2.9 s".
    static QString timing(const AIDiagnostic& diag);
    static Excerpt excerpt(const QString& original, const QString& snippet);
    // "Checked 14:03:07 · analyzed 120 characters:".
    static QString checkedLine(const AIDiagnostic& diag);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace quillmore
