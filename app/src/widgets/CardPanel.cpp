#include "widgets/CardPanel.h"

#include "ui/FloatingLayers.h"
#include "ui/WindowShape.h"

namespace quillmore {

// Bypassing the window manager keeps the card unmanaged: never focused, on every desktop, placed
// exactly where the app puts it.
CardPanel::CardPanel(QWidget* parent, WindowShape::Shaping shaping)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::BypassWindowManagerHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(320, 120);
    FloatingLayers::set(*this, FloatingLayer::card);
    WindowShape::follow(*this, std::move(shaping));
}

void CardPanel::setContent(QWidget* content) {
    if (content_ && content_ != content) content_->deleteLater();
    content_ = content;
    content_->setParent(this);
    content_->setGeometry(rect());
    content_->show();
}

void CardPanel::resizeEvent(QResizeEvent* event) {
    if (content_) content_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace quillmore
