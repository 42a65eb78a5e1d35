// Small geometry and colour helpers shared by the hand-painted views.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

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

}  // namespace quillmore::Painting
