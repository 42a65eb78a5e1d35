// The dashed divider.
#include "chat/VerticalLine.h"

#include "preferences/Theme.h"
#include "ui/Painting.h"

#include <QPainter>

namespace quillmore {

VerticalLine::VerticalLine(QWidget* parent) : QWidget(parent) {
    setFixedWidth(2);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPainterPath VerticalLine::path(const QRectF& rect) {
    QPainterPath line(QPointF(rect.center().x(), rect.top()));
    line.lineTo(rect.center().x(), rect.bottom());
    return line;
}

void VerticalLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Painting::withAlpha(Theme::inkSoft.current(), 0.45), 2, Qt::CustomDashLine, Qt::RoundCap);
    // Dashes are in units of the pen's width: 5 points on, 5 off.
    pen.setDashPattern({2.5, 2.5});
    p.setPen(pen);
    p.drawPath(path(rect()));
}

}  // namespace quillmore
