// Drawing the panel miniature and its arrow.
#include "onboarding/MenuBarStrip.h"

#include "preferences/Theme.h"
#include "ui/Motion.h"
#include "ui/Sticker.h"
#include "widgets/AppMark.h"

#include <QPainter>

#include <cmath>

namespace quillmore {
namespace {

// sizeHint() in the header repeats this height and the drop below as 32 + 3, plus 30 for the
// arrow, so a change here needs one there too.
constexpr qreal kStripHeight = 32;
constexpr qreal kStripDrop = 3;
constexpr qreal kItemGap = 14;

}  // namespace

MenuBarStrip::MenuBarStrip(std::optional<double> at, QWidget* parent) : QWidget(parent), at_(at) {
    setAccessibleName("The Quillmore icon in the panel\u2019s tray");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    frames_.setTimerType(Qt::PreciseTimer);
    // About 60 repaints a second. A tick just repaints; the arrow's place comes from the clock, so
    // late ticks don't slow the motion.
    frames_.setInterval(16);
    connect(&frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

// Runs between 22 and 30, and one bob takes 2 * pi / 4, about 1.6 seconds.
qreal MenuBarStrip::bobOffset(double t) { return 26 + 4 * std::sin(4 * t); }

double MenuBarStrip::shownTime() const {
    // A given time wins over reduced motion. With reduced motion the time is 0, which puts the
    // arrow at the middle of its bob, 26.
    if (at_) return *at_;
    if (Theme::reduceMotion()) return 0;
    return Motion::pulseClock();
}

void MenuBarStrip::showEvent(QShowEvent*) {
    // A still arrow needs no timer, so it runs just for the live one.
    if (!at_ && !Theme::reduceMotion()) frames_.start();
}

void MenuBarStrip::hideEvent(QHideEvent*) { frames_.stop(); }

QRectF MenuBarStrip::iconFrame() const {
    // Must be the font paintEvent() draws the clock in, or the clock would miss its right margin
    // of 12.
    const QFont clock = Theme::roundedFont(13, Theme::Weight::bold);
    const qreal clockWidth = QFontMetricsF(clock).horizontalAdvance("9:41");
    // Measured from the right edge: in a strip 400 wide with a clock of 30, the icon starts at 400
    // - 12 - 30 - 14 - 30 = 314.
    return QRectF(width() - 12 - clockWidth - kItemGap - 30, (kStripHeight - 22) / 2, 30, 22);
}

void MenuBarStrip::paintEvent(QPaintEvent*) {
    // Reduced motion switched on while shown stops the arrow at its next frame.
    if (frames_.isActive() && Theme::reduceMotion()) frames_.stop();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, 0, width(), kStripHeight);
    Sticker::paint(p, bar, Theme::card.current(), 10, kStripDrop, 2);
    const QColor ink = Theme::ink.current();
    const qreal dpr = devicePixelRatioF();
    const qreal symbolSize = 15;
    qreal x = 12;
    const qreal middle = bar.center().y();
    // The launcher of a desktop's panel, then the front application's name and its first menu.
    p.drawPixmap(QPointF(x, middle - symbolSize / 2), Theme::symbol("grid-dots", ink, symbolSize, true, dpr));
    x += symbolSize + kItemGap;
    // Draws at the current `x` and returns the width without moving `x`; the caller advances it.
    const auto text = [&](const QString& s, Theme::Weight weight) {
        const QFont font = Theme::roundedFont(13, weight);
        p.setFont(font);
        p.setPen(ink);
        const qreal w = QFontMetricsF(font).horizontalAdvance(s);
        p.drawText(QRectF(x, 0, w + 1, kStripHeight), Qt::AlignLeft | Qt::AlignVCenter, s);
        return w;
    };
    x += text("Editor", Theme::Weight::heavy) + kItemGap;
    text("Edit", Theme::Weight::medium);

    const QRectF icon = iconFrame();
    // From here the symbols are laid out leftwards from the icon, each a gap and its own width
    // further left.
    x = icon.left() - kItemGap - symbolSize;
    p.drawPixmap(QPointF(x, middle - symbolSize / 2), Theme::symbol("battery-3", ink, symbolSize, true, dpr));
    x -= kItemGap + symbolSize;
    p.drawPixmap(QPointF(x, middle - symbolSize / 2), Theme::symbol("wifi", ink, symbolSize, true, dpr));

    p.setBrush(Theme::butter.current());
    p.setPen(QPen(ink, 2));
    p.drawRoundedRect(icon.adjusted(1, 1, -1, -1), 10, 10);
    // Without a mark image the icon's box is drawn empty.
    if (const MarkImagePtr& mark = AppMark::menuBarImage()) {
        const QSizeF size = mark->size();
        p.drawImage(QRectF(icon.center().x() - size.width() / 2, icon.center().y() - size.height() / 2, size.width(),
                           size.height()),
                    mark->render(dpr, Theme::onButter.current()));
    }
    x = icon.right() + kItemGap;
    text("9:41", Theme::Weight::bold);

    const qreal arrow = 16;
    // The offset places the arrow's lower edge, so its height is taken off. The icon ends at 5 +
    // 22 = 27, so the arrow's lower edge moves between 49 and 57, inside the widget's height of
    // 65.
    const qreal top = icon.bottom() + bobOffset(shownTime()) - arrow;
    p.drawPixmap(QPointF(icon.center().x() - arrow / 2, top),
                 Theme::symbol("arrow-up", Theme::pink.strong.current(), arrow, true, dpr));
}

}  // namespace quillmore
