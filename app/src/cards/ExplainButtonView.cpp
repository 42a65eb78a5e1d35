/*
 * Draws the explain button and limits its clicks to the visible circle. Entering and leaving both
 * go through hoverChanged, which animates the scale and hands the hover state to the callback
 * given at construction. Each step of the animation asks for a repaint, and paintContent reads the
 * scale of that moment. The 30 by 32 size hint in the header is the constants added up: 3 + 24 + 3
 * across, and 2 more down for the drop.
 */
#include "cards/ExplainButtonView.h"

#include "preferences/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmore {

namespace {
constexpr qreal kDiameter = 24;
constexpr qreal kButtonPadding = 3;
constexpr qreal kButtonDrop = 2;
}  // namespace

ExplainButtonView::ExplainButtonView(std::function<void()> tap, std::function<void(bool)> hover,
                                     const std::optional<QString>& shortcut, QWidget* parent)
    : PressableButton(PressableStyle{0.9, 1}, parent), hover_(std::move(hover)), hoverScale_(1, this) {
    hoverScale_.onChange = [this] { update(); };
    setToolTip(shortcut ? QString("Explain the selection (%1)").arg(*shortcut) : QString("Explain the selection"));
    setAccessibleName("Explain");
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [tap = std::move(tap)] { tap(); });
}

// Compares squared distances from the centre (15, 15) with the squared radius, 144. (15, 3) gives
// exactly 144 and hits; (3, 3) gives 288 and misses.
bool ExplainButtonView::hitButton(const QPoint& pos) const {
    const QPointF centre(kButtonPadding + kDiameter / 2, kButtonPadding + kDiameter / 2);
    const QPointF d = QPointF(pos) - centre;
    return d.x() * d.x() + d.y() * d.y() <= kDiameter * kDiameter / 4;
}

void ExplainButtonView::hoverChanged() {
    // With reduced motion the scale stays at 1, but the callback still hears of the hover.
    const bool reduce = Theme::reduceMotion();
    hoverScale_.animateTo(isHovering() && !reduce ? 1.08 : 1, Motion::hover(), reduce);
    hover_(isHovering());
}

void ExplainButtonView::enterEvent(QEnterEvent* event) {
    PressableButton::enterEvent(event);
    hoverChanged();
}

void ExplainButtonView::leaveEvent(QEvent* event) {
    PressableButton::leaveEvent(event);
    hoverChanged();
}

void ExplainButtonView::paintContent(QPainter& painter, const QRectF&) {
    const QRectF circle(kButtonPadding, kButtonPadding, kDiameter, kDiameter);
    // Combined with the painter's present transform, so drop, face and book scale together about
    // the circle's centre.
    painter.setTransform(PanelMotion::centered(hoverScale_.value(), circle), true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::lift.current());
    painter.drawEllipse(circle.translated(0, kButtonDrop));
    painter.setBrush(Theme::butter.current());
    painter.drawEllipse(circle);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::ink.current(), 1.5));
    // Inset by half the 1.5 pen, which keeps the outline inside the circle.
    painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    const QPixmap book = Theme::symbol("book-2", Theme::onButter.current(), 11, true, devicePixelRatioF());
    painter.drawPixmap(QRectF(circle.center() - QPointF(5.5, 5.5), QSizeF(11, 11)), book, book.rect());
}

}  // namespace quillmore
