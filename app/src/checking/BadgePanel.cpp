/*
 * Shows an issue count in a small pill by a text field, which can be clicked or dragged. update()
 * works out corner_ from the field, its window and the screen, while a drag changes offset_ alone.
 * place() adds the two and flips y for Qt, so a dragged badge keeps its distance as the field
 * moves. The mouse handlers share press_ and dragging_ to tell a click from a drag.
 */
#include "checking/BadgePanel.h"

#include "preferences/Theme.h"
#include "ui/FloatingLayers.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowShape.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quillmore {

BadgePanel::BadgePanel(std::function<qreal()> primaryScreenHeight,
                       std::function<std::optional<QRectF>(const QRectF&)> visibleFrameOf, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::BypassWindowManagerHint),
      primaryScreenHeight_(std::move(primaryScreenHeight)),
      visibleFrameOf_(std::move(visibleFrameOf)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle("Quillmore issue badge");
    setFixedSize(kWidth, kHeight);
    FloatingLayers::set(*this, FloatingLayer::badge);
    WindowShape::follow(*this);
}

// Counts from 100 up share one text, so they take no more than three characters: 99 reads "99",
// 100 reads "99+".
QString BadgePanel::countText(int count) { return count < 100 ? QString::number(count) : QString("99+"); }

// Tries three places in order: under the field's right end, beside it, then inside its lower right
// corner. The first two must lie in the room and pass clear; if all three fail, the place under
// the field is pushed into what room there is.
QPointF BadgePanel::corner(const QRectF& fieldFrame, const std::optional<QRectF>& window,
                           const std::optional<QRectF>& visible, const Clear& clear) {
    // y-up: top() is the field's bottom edge.
    const QRectF under(fieldFrame.right() - kWidth, fieldFrame.top() - kGap - kHeight, kWidth, kHeight);
    // The room is the part of the window on the visible screen, or whichever of the two is known.
    // With neither, just clear can turn a place down.
    std::optional<QRectF> room = window && visible ? window->intersected(*visible) : window ? window : visible;
    const auto free = [&](const QRectF& place) { return (!room || room->contains(place)) && (!clear || clear(place)); };
    if (free(under)) return under.topLeft();
    const QRectF beside(fieldFrame.right() + kGap, fieldFrame.top(), kWidth, kHeight);
    if (free(beside)) return beside.topLeft();
    const QRectF inside(fieldFrame.right() - kGap - kWidth, fieldFrame.top() + kGap, kWidth, kHeight);
    // clear is not asked here, so this place may cover something the first two had to avoid.
    if (!room || room->contains(inside)) return inside.topLeft();
    // A room is known from here on. It can be too small, or empty when window and screen do not
    // meet; the visible frame then takes its place, if there is one.
    const bool fits = room->width() >= kWidth && room->height() >= kHeight;
    if (!fits && !visible) return under.topLeft();
    return WindowPlacement::fittedUp(under, std::nullopt, fits ? *room : *visible, 0).topLeft();
}

QPointF BadgePanel::upPoint(const QPointF& screenPoint) const {
    return {screenPoint.x(), primaryScreenHeight_() - screenPoint.y()};
}

void BadgePanel::update(int count, const QRectF& fieldFrame, const std::optional<QRectF>& window,
                        const Clear& clear) {
    const QString text = countText(count);
    if (text != text_) {
        text_ = text;
        // The count is drawn, not a label: assistive technology reads it from the name.
        setAccessibleName(text_);
        // Named in full because this class's own update() hides the one that repaints.
        QWidget::update();
    }
    corner_ = corner(fieldFrame, window, visibleFrameOf_(fieldFrame), clear);
    place();
    show();
    FloatingLayers::raise(*this);
}

void BadgePanel::place() {
    const QPointF origin = corner_ + offset_;
    // With y up the origin is the badge's lower edge, so its height is taken off as well to reach
    // the upper edge Qt wants.
    move(QPointF(origin.x(), primaryScreenHeight_() - origin.y() - kHeight).toPoint());
}

QRectF BadgePanel::frame() const {
    const QPointF origin = corner_ + offset_;
    return {origin, QSizeF(kWidth, kHeight)};
}

void BadgePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    // The inset is half the pen's 1.5, which keeps the outline from being cut at the window's
    // edge.
    pill.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
    painter.fillPath(pill, Theme::butter.current());
    painter.setPen(QPen(Theme::onButter.current(), 1.5));
    painter.drawPath(pill);
    painter.setFont(Theme::roundedFont(11, Theme::Weight::heavy));
    painter.drawText(QRectF(0, 2, kWidth, 16), Qt::AlignCenter, text_);
}

void BadgePanel::mousePressEvent(QMouseEvent* event) {
    // The offset at the press is kept with the pointer, so each move is measured from the press
    // and rounding in place() does not add up.
    press_ = Press{upPoint(event->globalPosition()), offset_};
    dragging_ = false;
}

void BadgePanel::mouseMoveEvent(QMouseEvent* event) {
    if (!press_) return;
    // Global positions are needed because the badge moves under the pointer, which would shift
    // local ones.
    const QPointF moved = upPoint(event->globalPosition()) - press_->pointer;
    // A shorter movement still counts as a click. Once a drag has begun this test is passed over,
    // so the badge can be dragged back to its start.
    if (!dragging_ && QLineF(QPointF(), moved).length() < kDragDistance) return;
    dragging_ = true;
    offset_ = press_->offset + moved;
    place();
}

void BadgePanel::mouseReleaseEvent(QMouseEvent*) {
    if (press_ && !dragging_ && onClick) onClick();
    press_.reset();
    dragging_ = false;
}

}  // namespace quillmore
