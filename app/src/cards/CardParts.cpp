/*
 * Builds the small pieces that cards are put together from: labels, layouts, links, a floating
 * panel, the painted card face and a few self-painting widgets. The helpers mostly hand back
 * objects without a parent, which the caller must place in a layout or widget that takes
 * ownership. The painted parts read their theme colours at each paint.
 */
#include "cards/CardParts.h"

#include "core/Controls.h"
#include "core/Painting.h"
#include "core/WindowShape.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmore {

namespace cardparts {

QLabel* label(const QString& text, qreal size, Theme::Weight weight, DynamicColor color, bool wraps) {
    auto* shown = new QLabel(text);
    // Text that looks like markup is shown literally; by default QLabel would guess and might
    // render it as rich text.
    shown->setTextFormat(Qt::PlainText);
    shown->setFont(Theme::roundedFont(size, weight));
    shown->setWordWrap(wraps);
    QPalette palette = shown->palette();
    // The colour is read once, here; a label doesn't look it up again when it repaints.
    palette.setColor(QPalette::WindowText, color.current());
    shown->setPalette(palette);
    if (wraps) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        // Lets the layout ask how tall the wrapped text is at its real width, while the Minimum
        // policy keeps the label from shrinking below its hint.
        policy.setHeightForWidth(true);
        shown->setSizePolicy(policy);
    }
    return shown;
}

QHBoxLayout* row(int spacing) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QVBoxLayout* column(QWidget* owner, int spacing) {
    // Installs the layout on the owner, which must not have one yet: Qt keeps the old layout and
    // refuses a second.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget* holding(QLayout* layout) {
    auto* widget = new QWidget;
    widget->setLayout(layout);
    return widget;
}

LinkAction* link(const QString& text, std::function<void()> action) {
    auto* button = new LinkAction(text);
    // The button is the connection's context, so the stored action lives no longer than the
    // button.
    QObject::connect(button, &QAbstractButton::clicked, button, [action] { action(); });
    return button;
}

std::unique_ptr<QWidget> floatingPanel(const QString& accessibleName) {
    // The flags and WA_ShowWithoutActivating keep keyboard focus in the window where the user is
    // working.
    auto panel = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                        Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    // Leaves the area outside the rounded face see-through.
    panel->setAttribute(Qt::WA_TranslucentBackground);
    // Qt shows tool tips only in the active window, and this one is never activated.
    panel->setAttribute(Qt::WA_AlwaysShowToolTips);
    panel->setAccessibleName(accessibleName);
    panel->resize(320, 120);
    WindowShape::follow(*panel);
    return panel;
}

void paintCardFace(QWidget& card, int drop) {
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves 1 on each side for the outline and `drop` below for the plate: a card 120 high with a
    // drop of 5 gets a face from 1 to 114, whose outline ends at 115.
    const QRectF face(1, 1, card.width() - 2, card.height() - drop - 2);
    const QPainterPath shape = Painting::rounded(face, 22);
    Painting::paintLift(painter, shape, drop);
    painter.fillPath(shape, Theme::card.current());
    painter.strokePath(shape, QPen(Theme::ink.current(), 2));
    Painting::paintFlatEdge(painter, face.adjusted(-1, -1, 1, 1), 23);
}

}  // namespace cardparts

SymbolButton::SymbolButton(QString symbol, const QString& tip, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
    setToolTip(tip);
    // The button shows only a symbol, so the tip also serves as its name for screen readers.
    setAccessibleName(tip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor color = Theme::ink.current();
    if (isDown()) color.setAlphaF(0.6);
    // Rendered for the screen's pixel ratio, then drawn at 11 by 11 logical pixels in the centre,
    // so it stays sharp on scaled displays.
    const QPixmap icon = Theme::symbol(symbol_, color, 11, true, devicePixelRatioF());
    painter.drawPixmap(QRectF((width() - 11) / 2.0, (height() - 11) / 2.0, 11, 11), icon, icon.rect());
}

Spinner::Spinner(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
    turn_.setStartValue(0.0);
    turn_.setEndValue(360.0);
    turn_.setDuration(900);
    // Repeats until the spinner is destroyed.
    turn_.setLoopCount(-1);
    connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    turn_.start();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::inkSoft.current(), 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise when positive; the minus makes
    // it turn clockwise, so 90 degrees becomes -1440.
    const int start = int(-turn_.currentValue().toDouble() * 16);
    // Three quarters of a circle; the 2 pixel margin leaves room for the pen's width.
    painter.drawArc(QRectF(2, 2, 12, 12), start, 270 * 16);
}

void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 14, 14);
    painter.fillPath(shape, fill_.current());
}

}  // namespace quillmore
