// Drawing and turning of the spinner.
#include "ui/Spinner.h"

#include "preferences/Theme.h"

#include <QPainter>

#include <cmath>

namespace quillmore {

Spinner::Spinner(qreal size, QWidget* parent) : QWidget(parent), size_(size) {
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    turn_.setStartValue(0.0);
    turn_.setEndValue(360.0);
    turn_.setDuration(900);
    turn_.setLoopCount(-1);
    connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    if (!Theme::reduceMotion()) turn_.start();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 16 the pen is 2 wide and the arc's box is inset by 2, so the stroke's outer half
    // stays within the widget.
    const qreal line = size_ / 8;
    painter.setPen(QPen(Theme::inkSoft.current(), line, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts sixteenths of a degree, counter-clockwise when positive: the minus turns the
    // arc clockwise, a turn of 90 giving -1440.
    const int start = static_cast<int>(-turn_.currentValue().toDouble() * 16);
    painter.drawArc(QRectF(line, line, size_ - 2 * line, size_ - 2 * line), start, 270 * 16);
}

}  // namespace quillmore
