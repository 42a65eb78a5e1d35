// Placing and drawing the dots.
#include "onboarding/Beads.h"

#include <QPainter>

#include <cmath>

namespace quillmore {

// Draws a row of round dots across the widget, computing their places from the current width at
// each paint, so nothing is stored that a resize could make stale.
Beads::Beads(DynamicColor color, QWidget* parent) : QWidget(parent), color_(color) {
    setFixedHeight(3);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<QRectF> Beads::dots(qreal width) {
    // Counts the gaps: a width of 20 gives trunc(17.5 / 5) = 3, so four dots about 5.83 apart, the
    // last ending at 20.
    const qreal n = std::trunc((width - kDot) / 5);
    // Below 7.5 there is no gap, and returning here avoids dividing by zero.
    if (!(n + 1 >= 2)) return {QRectF(0, 0, kDot, kDot)};
    const qreal spacing = (width - kDot) / n;
    QList<QRectF> squares;
    for (int i = 0; i <= int(n); ++i) squares.append(QRectF(i * spacing, 0, kDot, kDot));
    return squares;
}

void Beads::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_.current());
    for (const QRectF& dot : dots(width())) p.drawEllipse(dot);
}

}  // namespace quillmore
