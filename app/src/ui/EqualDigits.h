// Counts and scores set with digits of equal width, so that a number changing in place does not
// shift the text around it: every digit 0-9 stands centred in a cell as wide as the font's widest
// digit; everything else keeps its own width.
#pragma once

#include "preferences/Theme.h"

#include <QFont>
#include <QLabel>
#include <QRectF>
#include <QString>

class QPainter;

namespace quillmore {

// A one-line label of plain text whose digits are set this way, in the rounded face.
class EqualDigitsLabel : public QLabel {
    Q_OBJECT

public:
    EqualDigitsLabel(const QString& text, qreal size, Theme::Weight weight, DynamicColor color,
                     Qt::Alignment alignment = Qt::AlignLeft, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DynamicColor color_;
    Qt::Alignment alignment_;
};

}  // namespace quillmore

namespace quillmore::EqualDigits {

qreal width(const QFont& font, const QString& text);
// Draws `text` in the painter's font and pen, aligned in `rect` (left, centre or right
// horizontally; centred vertically).
void draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text);

}  // namespace quillmore::EqualDigits
