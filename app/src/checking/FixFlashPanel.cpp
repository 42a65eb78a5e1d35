/*
 * Flashes an underline and a check badge over a rectangle of words, in a window that takes neither
 * focus nor clicks. Each play places the window, restarts the animation clock and schedules the
 * hide. Clock ticks only store the elapsed time and ask for a repaint, so every frame is drawn
 * afresh from that time and the stored size of the words.
 */
#include "checking/FixFlashPanel.h"

#include "preferences/Theme.h"
#include "ui/FloatingLayers.h"
#include "ui/WindowShape.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace quillmore {
namespace {

// Where `t` stands between `from` and `to` seconds, 0 to 1.
qreal phase(qreal t, qreal from, qreal to) { return std::clamp((t - from) / (to - from), 0.0, 1.0); }

}  // namespace

FixFlashPanel::FixFlashPanel(Scheduler& scheduler, std::function<qreal()> primaryScreenHeight, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::BypassWindowManagerHint | Qt::WindowTransparentForInput),
      scheduler_(scheduler),
      primaryScreenHeight_(std::move(primaryScreenHeight)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowTitle("Quillmore fix flash");
    FloatingLayers::set(*this, FloatingLayer::badge);
    WindowShape::follow(*this);
    clock_.setStartValue(0.0);
    // The value runs linearly in seconds, so it can be held directly against the second limits
    // used while painting.
    clock_.setEndValue(kShownMs / 1000.0);
    clock_.setDuration(kShownMs);
    connect(&clock_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        at_ = value.toReal();
        update();
    });
}

// Works in y-up coordinates, where top() is the lower edge: 4 points are added left and below, 14
// right and 12 above. Words of 60 by 20 at (100, 500) give (96, 496, 78, 36).
QRectF FixFlashPanel::frameFor(const QRectF& rect) {
    return {rect.left() - 4, rect.top() - 4, rect.width() + 18, rect.height() + 16};
}

void FixFlashPanel::play(const QRectF& rect) {
    // A hide still pending from an earlier flash would cut this one short.
    finish_.cancel();
    words_ = rect.size();
    const QRectF frame = frameFor(rect);
    // Qt counts y downwards: on a 900-point screen, a frame at y 496 and 36 high starts at 368.
    setGeometry(QRectF(frame.x(), primaryScreenHeight_() - frame.y() - frame.height(), frame.width(), frame.height())
                    .toRect());
    at_ = 0;
    // Starting a running animation does nothing, so it is stopped first to begin again from zero.
    clock_.stop();
    clock_.start();
    show();
    FloatingLayers::raise(*this);
    QPointer<FixFlashPanel> self(this);
    finish_ = scheduler_.after(std::chrono::milliseconds(kShownMs), this, [self] {
        if (self) self->hide();
    });
}

void FixFlashPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor mint = Theme::mint.strong.current();
    const bool reduced = Theme::reduceMotion();
    const qreal t = at_;
    const qreal h = height();

    // The underline, 1 point under the words: whole until 0.12 s, then struck from both ends
    // to its middle (only faded with reduced motion) by 0.47 s.
    const qreal out = QEasingCurve(QEasingCurve::InQuad).valueForProgress(phase(t, 0.12, 0.47));
    if (out < 1) {
        const qreal full = words_.width();
        // At 0.295 s the eased value is 0.25: a 60-point line keeps 45 points, from x 11.5 to
        // 56.5.
        const qreal kept = reduced ? full : full * (1 - out);
        const qreal middle = 4 + full / 2;
        QColor line = mint;
        line.setAlphaF(WindowShape::opacity(1 - out));
        painter.setPen(QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(middle - kept / 2, h - 3), QPointF(middle + kept / 2, h - 3));
    }

    // The check badge: in at once, popping from 0.4 of its size, out between 0.6 and 0.85 s.
    const qreal shown = phase(t, 0, 0.15) * (1 - phase(t, 0.6, 0.85));
    if (shown <= 0) return;
    const qreal pop = reduced ? 1 : 0.4 + 0.6 * QEasingCurve(QEasingCurve::OutBack).valueForProgress(phase(t, 0, 0.3));
    // Starts at the words' right edge and overlaps their height by 4 points, standing 10 above
    // them.
    const QRectF badge(words_.width() + 4, h - (words_.height() + 14), 14, 14);
    painter.setOpacity(WindowShape::opacity(shown));
    painter.translate(badge.center());
    painter.scale(pop, pop);
    painter.translate(-7, -7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mint);
    painter.drawEllipse(QRectF(0, 0, 14, 14));
    // The check mark draws itself between 0.05 and 0.23 s (y-up points of a 14-point box).
    QPainterPath check;
    check.moveTo(3.8, 14 - 7.2);
    check.lineTo(6.1, 14 - 4.8);
    check.lineTo(10.4, 14 - 9.4);
    const qreal drawn = reduced ? 1 : phase(t, 0.05, 0.23);
    if (drawn <= 0) return;
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal length = check.length();
    QPainterPath part;
    part.moveTo(check.pointAtPercent(0));
    // Equal steps along the length drawn so far; percentAtLength turns each into the percentage
    // that pointAtPercent expects.
    for (int i = 1; i <= 20; ++i) part.lineTo(check.pointAtPercent(check.percentAtLength(length * drawn * i / 20.0)));
    painter.drawPath(part);
}

}  // namespace quillmore
