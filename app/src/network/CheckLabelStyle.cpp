// The icon is drawn at the size of an 11-point heavy glyph and lifted onto the title's baseline.
#include "network/CheckLabelStyle.h"

#include "ui/TextLabels.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>

namespace quillmore::CheckLabelStyle {

QWidget* label(const QString& title, const QString& symbol, qreal size, Theme::Weight weight) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QLabel* icon = symbolLabel(symbol, Theme::mint.strong, 11, true);
    QLabel* text = plainLabel(title, size, weight, Theme::ink);
    const QFontMetricsF metrics(text->font());
    const qreal iconTop = metrics.ascent() - 11 * 0.85;
    icon->setContentsMargins(0, qMax(0, qRound(iconTop)), 0, 0);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1, Qt::AlignTop);
    line->setAccessibleName(title);
    return line;
}

}  // namespace quillmore::CheckLabelStyle
