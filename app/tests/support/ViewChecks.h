// What the view tests read off the widgets: the text a label or a styled text view shows, and
// whether two colours are alike.
#pragma once

#include "ui/TextLabels.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace quillmore::testing {

// The text of a label or a styled text view; empty for any other widget.
inline QString proseOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* styled = qobject_cast<StyledTextView*>(widget)) return styled->toPlainText();
    return {};
}

// Whether the colours' red, green and blue differ by less than `within` in all.
inline bool near(const QColor& a, const QColor& b, int within = 40) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < within;
}

}  // namespace quillmore::testing
