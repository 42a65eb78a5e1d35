// The key cap's size and drawing.
#include "onboarding/Key.h"

#include "preferences/Theme.h"
#include "ui/Sticker.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quillmore {
namespace {

QFont keyFont() { return Theme::roundedFont(12, Theme::Weight::heavy); }
constexpr qreal kKeyDrop = 2;

}  // namespace

Key::Key(QString label, QWidget* parent) : QWidget(parent), label_(std::move(label)) {
    setAccessibleName(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Key::sizeHint() const {
    const QFontMetricsF metrics(keyFont());
    // The card, its plate below it, and the room the plate needs.
    return {int(std::ceil(metrics.horizontalAdvance(label_) + 14)), int(std::ceil(metrics.height() + 4 + kKeyDrop + 2))};
}

void Key::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0, 0, 0, -kKeyDrop - 2);
    Sticker::paint(p, face, Theme::card.current(), 7, kKeyDrop, 1.5);
    p.setFont(keyFont());
    p.setPen(Theme::ink.current());
    p.drawText(face, Qt::AlignCenter, label_);
}

}  // namespace quillmore
