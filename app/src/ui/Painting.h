// Small geometry and colour helpers shared by the hand-painted views.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace quillmore::Painting {

inline QPainterPath rounded(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// `rect` shrunk by half a line width, so that a stroke of that width stays inside it.
inline QRectF inside(const QRectF& rect, qreal lineWidth) {
    return rect.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
}

inline QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// The colour `t` of the way from `a` to `b`, alpha included.
inline QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Under a raised face: its hard shadow, `plate` moved `drop` points down and filled with `lift`,
// while a compositing manager runs. Without one the window is shaped to what it draws, and the
// shadow would stand out as a slab: `paintFlatEdge` stands in for it.
void paintLift(QPainter& painter, const QPainterPath& plate, qreal drop);
// Over a raised face, once drawn, without a compositing manager: a one-pixel border in
// `hairline` along its outer edge `outer` (corner radius `radius`).
void paintFlatEdge(QPainter& painter, const QRectF& outer, qreal radius);

}  // namespace quillmore::Painting
