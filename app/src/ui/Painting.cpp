// The raised faces' shadow, or its stand-in without a compositing manager.
#include "ui/Painting.h"

#include "preferences/Theme.h"
#include "ui/WindowShape.h"

#include <QPainter>

namespace quillmore::Painting {

void paintLift(QPainter& painter, const QPainterPath& plate, qreal drop) {
    if (WindowShape::composited()) painter.fillPath(plate.translated(0, drop), Theme::lift.current());
}

void paintFlatEdge(QPainter& painter, const QRectF& outer, qreal radius) {
    if (!WindowShape::composited())
        painter.strokePath(rounded(inside(outer, 1), radius - 0.5), QPen(Theme::hairline.current(), 1));
}

}  // namespace quillmore::Painting
