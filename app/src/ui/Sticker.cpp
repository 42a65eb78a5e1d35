// Drawing of the sticker and soft-panel decorations.
#include "ui/Sticker.h"

#include "ui/Painting.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillmore {

Sticker::Sticker(DynamicColor fill, qreal radius, qreal drop, qreal border, QWidget* parent)
    : QWidget(parent), fill_(fill), radius_(radius), drop_(drop), border_(border) {
    // Margins are whole numbers, so `drop` is rounded up: 2.5 reserves 3, and the content never
    // reaches into the plate's strip.
    setContentsMargins(0, 0, 0, static_cast<int>(std::ceil(drop)));
}

void Sticker::setFill(DynamicColor fill) {
    fill_ = fill;
    update();
}

QRectF Sticker::face() const { return QRectF(rect()).adjusted(0, 0, 0, -drop_); }

void Sticker::paint(QPainter& painter, const QRectF& face, const QColor& fill, qreal radius, qreal drop,
                    qreal border) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The plate goes first: the face then covers all of it but the part that sticks out below.
    painter.fillPath(Painting::rounded(face.translated(0, drop), radius), Theme::lift.current());
    painter.fillPath(Painting::rounded(face, radius), fill);
    if (border > 0) {
        painter.setPen(QPen(Theme::ink.current(), border));
        painter.setBrush(Qt::NoBrush);
        // The path runs along the middle of the stroke, so its radius shrinks with the inset:
        // radius 12 and border 2 give 11, and the outline's outer edge follows the face's corner.
        // A border wider than twice the radius would make it negative, hence the 0.
        painter.drawPath(Painting::rounded(Painting::inside(face, border), std::max<qreal>(0, radius - border / 2)));
    }
    painter.restore();
}

void Sticker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, face(), fill_.current(), radius_, drop_, border_);
}

SoftPanel::SoftPanel(DynamicColor fill, qreal radius, QWidget* parent)
    : QWidget(parent), fill_(fill), radius_(radius) {}

void SoftPanel::setOpacity(qreal opacity) {
    opacity_ = opacity;
    update();
}

void SoftPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // `opacity_` replaces the fill's own alpha and does not multiply it, so at 1 even a
    // translucent fill is painted solid.
    painter.fillPath(Painting::rounded(QRectF(rect()), radius_), Painting::withAlpha(fill_.current(), opacity_));
}

}  // namespace quillmore
