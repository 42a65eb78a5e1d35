// Drawing and motion of a tab pill.
#include "progress/TabPill.h"

#include "ui/Controls.h"
#include "ui/Painting.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

// Paints the pill from three animated values: press scale, hover and selection. An event or
// setSelected() flips a flag or reads the button's state and sends a value towards its new end;
// changes of a value ask for a repaint, and paintEvent() mixes the resting colours by the values
// of that moment. The flags change at once, so the label's weight and the size hint jump while the
// colours glide.
QFont labelFont(bool selected) { return Theme::roundedFont(13, selected ? Theme::Weight::heavy : Theme::Weight::bold); }

}  // namespace

TabPill::TabPill(const QString& text, QWidget* parent)
    : QAbstractButton(parent), scale_(1, this), hover_(0, this), select_(0, this) {
    setText(text);
    setAccessibleName(text);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (AnimatedValue* value : {&scale_, &hover_, &select_}) value->onChange = [this] { update(); };
    const auto followPress = [this] {
        const bool reduce = Theme::reduceMotion();
        // Runs for both press and release, told apart by isDown(). With reduced motion the goal is
        // 1 even while pressed, so the pill keeps its size.
        scale_.animateTo(isDown() && !reduce ? 0.95 : 1, Motion::press(), reduce);
    };
    connect(this, &QAbstractButton::pressed, this, followPress);
    connect(this, &QAbstractButton::released, this, followPress);
}

void TabPill::setSelected(bool selected) {
    // The view sets both pills again at every rebuild; an unchanged state must not start the
    // animation anew.
    if (selected == selected_) return;
    selected_ = selected;
    select_.animateTo(selected ? 1 : 0, Motion::select(), Theme::reduceMotion());
    // The heavy label of a selected pill differs in width from the bold one, and the size policy
    // is fixed to the hint, so the layout has to ask for it again.
    updateGeometry();
}

void TabPill::setHovering(bool hovering) {
    if (hovering == hovering_) return;
    hovering_ = hovering;
    hover_.animateTo(hovering ? 1 : 0, Motion::hover(), Theme::reduceMotion());
}

void TabPill::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QAbstractButton::enterEvent(event);
}

void TabPill::leaveEvent(QEvent* event) {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

// Selection goes before hover: a selected pill looks the same with the pointer on it. labelColor()
// keeps the same order.
QColor TabPill::fill(bool selected, bool hovering) {
    if (selected) return Theme::butter.current();
    // Clear at rest: the card colour without its alpha, so that a hover fades the card in.
    return hovering ? Theme::card.current() : Painting::withAlpha(Theme::card.current(), 0);
}

QColor TabPill::labelColor(bool selected, bool hovering) {
    if (selected) return Theme::onButter.current();
    return (hovering ? Theme::ink : Theme::inkSoft).current();
}

QSize TabPill::sizeHint() const {
    // 18 points on either side of the label, rounded up: a label 45.2 wide gives 81.2, so 82.
    return {static_cast<int>(std::ceil(QFontMetricsF(labelFont(selected_)).horizontalAdvance(text()) + 2 * 18)), 30};
}

void TabPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill(rect());
    p.setTransform(PanelMotion::centered(scale_.value(), pill));
    // The selection's spring overshoots; a colour stops at its end.
    const qreal selected = std::clamp(select_.value(), 0.0, 1.0);
    const qreal hovering = hover_.value();
    // Hover is mixed first and selection over it, so at full selection nothing of the hover is
    // left, and a pill caught halfway through both still has a smooth colour.
    const QColor resting = Painting::mix(fill(false, false), fill(false, true), hovering);
    const QColor background = Painting::mix(resting, fill(true, false), selected);
    const PillShape shape;
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawPath(shape.path(pill));
    if (selected > 0) {
        p.setPen(QPen(Painting::withAlpha(Theme::ink.current(), selected), 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path; one point further in, the outline stays
        // inside the widget.
        p.drawPath(shape.insetBy(1).path(pill));
    }
    const QColor label = Painting::mix(Painting::mix(labelColor(false, false), labelColor(false, true), hovering),
                                       labelColor(true, false), selected);
    p.setPen(label);
    // Follows the flag, not the animated value, to match the width sizeHint() measured.
    p.setFont(labelFont(selected_));
    p.drawText(pill, Qt::AlignCenter, text());
}

}  // namespace quillmore
