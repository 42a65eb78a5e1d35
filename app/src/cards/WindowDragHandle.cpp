#include "cards/WindowDragHandle.h"

#include <QMouseEvent>

namespace quillmore {

WindowDragHandle::WindowDragHandle(QWidget* parent) : QWidget(parent) { setCursor(Qt::OpenHandCursor); }

// The cards are unmanaged windows, so the handle moves them itself rather than asking the
// window manager.
void WindowDragHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    start_ = Start{event->globalPosition(), window()->pos()};
    event->accept();
}

void WindowDragHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!start_) return QWidget::mouseMoveEvent(event);
    window()->move(start_->origin + (event->globalPosition() - start_->pointer).toPoint());
}

void WindowDragHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (!start_) return QWidget::mouseReleaseEvent(event);
    const QPoint origin = start_->origin;
    start_.reset();
    if (window()->pos() != origin) moved();
}

}  // namespace quillmore
