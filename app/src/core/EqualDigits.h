// Counts and scores set with digits of equal width, so that a number changing in place does not
// shift the text around it: every digit 0-9 stands centred in a cell as wide as the font's widest
// digit; everything else keeps its own width.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace quillmore::EqualDigits {

qreal width(const QFont& font, const QString& text);
// Draws `text` in the painter's font and pen, aligned in `rect` (left, centre or right
// horizontally; centred vertically).
void draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text);

}  // namespace quillmore::EqualDigits
