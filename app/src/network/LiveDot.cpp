// The pulse runs from the moment the dot is shown; an inactive dot keeps it running, unseen.
#include "network/LiveDot.h"

#include "preferences/Theme.h"

#include <QPainter>

namespace quillmore {

// Draws a status dot with a ring that grows and fades in an endless 1400 ms animation. Each new
// animation value asks for a repaint, and paintEvent() takes the ring's size and opacity from that
// value. setActive() changes the colours, the ring and the accessible name but leaves the
// animation alone.
LiveDot::LiveDot(bool active, QWidget* parent) : QWidget(parent), active_(active) {
    setFixedSize(kFrame, kFrame);
    pulse_.setStartValue(0.0);
    pulse_.setEndValue(1.0);
    pulse_.setDuration(1400);
    pulse_.setEasingCurve(QEasingCurve::OutQuad);
    pulse_.setLoopCount(-1);
    connect(&pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    setActive(active);
}

void LiveDot::setActive(bool active) {
    active_ = active;
    setAccessibleName(active ? "Connected" : "Not connected");
    update();
}

void LiveDot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A dot shown again keeps its running pulse; with reduced motion the ring stays still.
    if (!Theme::reduceMotion() && !isPulsing()) pulse_.start();
}

// At a value of 0.5 the ring is 1.6 times its size and, when active, 0.3 opaque.
qreal LiveDot::ringScale() const { return isPulsing() ? 1.0 + 1.2 * pulse_.currentValue().toReal() : 1.0; }

qreal LiveDot::ringOpacity() const {
    if (!active_) return 0;
    return isPulsing() ? 0.6 * (1.0 - pulse_.currentValue().toReal()) : 0.6;
}

void LiveDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = kDot / 2.0;
    QColor fill = active_ ? Theme::mint.strong.current() : Theme::inkSoft.current();
    if (!active_) fill.setAlphaF(0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
    // An inactive dot has zero opacity and ends here, without a ring.
    if (ringOpacity() <= 0) return;
    QColor ring = Theme::mint.strong.current();
    ring.setAlphaF(ringOpacity());
    // The ring's 2-point line sits inside the dot's edge, and scales with it.
    const qreal scale = ringScale();
    painter.setPen(QPen(ring, 2 * scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, (radius - 1) * scale, (radius - 1) * scale);
}

}  // namespace quillmore
