/*
 * Supplies what the cards are put together from: layouts without margins, link buttons, an
 * unfocusable window, and the painting of the card's face. The layout helpers and the link hand
 * back raw pointers, which the widget or layout they are placed in takes over, while the window
 * belongs to its caller through the returned pointer. The symbol button paints itself and takes
 * its colour from the theme at each paint.
 */
#include "widgets/CardParts.h"

#include "ui/Controls.h"
#include "ui/FloatingLayers.h"
#include "ui/Painting.h"
#include "ui/WindowShape.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmore {

namespace cardparts {

QHBoxLayout* row(int spacing, QWidget* owner) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QVBoxLayout* column(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The widget starts without a parent, so the caller must place it. Widgets already added to the
// layout become its children here.
QWidget* holding(QLayout* layout) {
    auto* widget = new QWidget;
    widget->setLayout(layout);
    return widget;
}

LinkAction* link(const QString& text, std::function<void()> action) {
    auto* button = new LinkAction(text);
    // The button is also the connection's context, so the stored action goes when the button does.
    // An empty action would throw at the click.
    QObject::connect(button, &QAbstractButton::clicked, button, [action] { action(); });
    return button;
}

std::unique_ptr<QWidget> floatingPanel(const QString& accessibleName) {
    auto panel = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                        Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    // Qt shows tool tips only in the active window, and this one is never activated.
    panel->setAttribute(Qt::WA_AlwaysShowToolTips);
    panel->setAccessibleName(accessibleName);
    panel->resize(320, 120);
    FloatingLayers::set(*panel, FloatingLayer::card);
    WindowShape::follow(*panel);
    return panel;
}

void paintCardFace(QWidget& card, int drop) {
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the outer half of the 2-wide outline, and the strip of `drop`
    // at the bottom stays free for the shadow. A 320 x 120 card with a drop of 4 gets a face of
    // 318 x 114.
    const QRectF face(1, 1, card.width() - 2, card.height() - drop - 2);
    const QPainterPath shape = Painting::rounded(face, 22);
    Painting::paintLift(painter, shape, drop);
    painter.fillPath(shape, Theme::card.current());
    painter.strokePath(shape, QPen(Theme::ink.current(), 2));
    // Growing the face by 1 reaches the outline's outer edge, hence radius 23 rather than 22.
    Painting::paintFlatEdge(painter, face.adjusted(-1, -1, 1, 1), 23);
}

}  // namespace cardparts

SymbolButton::SymbolButton(QString symbol, const QString& tip, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
    setToolTip(tip);
    setAccessibleName(tip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor color = Theme::ink.current();
    if (isDown()) color.setAlphaF(0.6);
    const QPixmap icon = Theme::symbol(symbol_, color, 11, true, devicePixelRatioF());
    // The whole pixmap, whatever its pixel size, is fitted into an 11 x 11 square in the middle;
    // at the hinted size of 18 x 18 it starts at 3.5.
    painter.drawPixmap(QRectF((width() - 11) / 2.0, (height() - 11) / 2.0, 11, 11), icon, icon.rect());
}

}  // namespace quillmore
