// Corner radius 36 % of the side, a 2-point border drawn inside the edge.
#include "AppChip.h"

#include "AppMark.h"
#include "Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace quillmore {

// Paints a fixed-size rounded chip in layers, fill first, then border, then the app mark on top.
AppChip::AppChip(qreal size, QWidget* parent) : QWidget(parent), size_(size) { setFixedSize(sizeHint()); }

QSize AppChip::sizeHint() const { return QSize(qCeil(size_), qCeil(size_)); }

void AppChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0, 0, size_, size_);
    const qreal border = 2;
    QPainterPath shape;
    // A pen is centred on its path, so the inset of half its width keeps the whole border inside:
    // at size 20 the path runs from 1 to 19.
    shape.addRoundedRect(square.adjusted(border / 2, border / 2, -border / 2, -border / 2), size_ * 0.36, size_ * 0.36);
    painter.fillPath(shape, Theme::butter.current());
    painter.strokePath(shape, QPen(Theme::ink.current(), border));
    AppMark::chipImage(size_)->draw(painter);
}

}  // namespace quillmore
