// Drawing and hover of the panel's small views.
#include "panel/PanelBlocks.h"

#include "ui/Motion.h"
#include "ui/Painting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

using Painting::inside;
using Painting::mix;
using Painting::rounded;
using Painting::withAlpha;

// The halo must hold the ring at its widest: 8 * 2.3 = 18.4, which fits in 20. A larger dot or a
// stronger growth in ring() needs a larger halo, or the ring is cut off at the widget's edge.
constexpr qreal kDot = 8;
constexpr qreal kHalo = 20;

}  // namespace

// --- PanelSurface ---------------------------------------------------------------------------

PanelSurface::PanelSurface(qreal radius, QWidget* parent) : QWidget(parent), radius_(radius) {
    // Keeps a layout's content off the strip at the bottom where the shadow is painted;
    // shapeRect() leaves out the same strip.
    setContentsMargins(0, 0, 0, static_cast<int>(kShadow));
}

// The painted shape can differ from the widget's own height: a drawn height, when set, replaces
// it, and the shadow strip is taken off either one. Without a drawn height the shape follows the
// widget again.
QRectF PanelSurface::shapeRect() const {
    return QRectF(0, 0, width(), drawnHeight_.value_or(height())).adjusted(0, 0, 0, -kShadow);
}

void PanelSurface::setDrawnHeight(std::optional<qreal> height) {
    if (drawnHeight_ == height) return;
    drawnHeight_ = height;
    update();
}

// Painted from back to front: the shadow first, so that the paper covers its inner part, then the
// outline and the edge. Colours are read at each paint, so a repaint is enough after a theme
// change.
void PanelSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = shapeRect();
    Painting::paintLift(p, rounded(shape, radius_), kShadow);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::paper.current());
    p.drawPath(rounded(shape, radius_));
    p.setPen(QPen(Theme::ink.current(), 2));
    p.setBrush(Qt::NoBrush);
    // The outline's radius is smaller by half the pen's width, which keeps it parallel to the
    // paper's corner: 22 becomes 21 for a pen of 2. The other outlines below follow the same rule,
    // 16 to 15.5 and 14 to 13.5 for a pen of 1.
    p.drawPath(rounded(inside(shape, 2), radius_ - 1));
    Painting::paintFlatEdge(p, shape, radius_);
}

// --- SectionCard ----------------------------------------------------------------------------

SectionCard::SectionCard(QWidget* parent) : QWidget(parent) { setContentsMargins(12, 12, 12, 12); }

void SectionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::card.current());
    p.drawPath(rounded(rect(), 16));
    p.setPen(QPen(withAlpha(Theme::ink.current(), 0.10), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(inside(rect(), 1), 15.5));
}

// --- StatusDot ------------------------------------------------------------------------------

// The ring, drawn on the dot's parent under the dot, so that it can grow past the dot's frame.
class StatusDot::Halo : public QWidget {
public:
    Halo(StatusDot* dot, QWidget* parent) : QWidget(parent), dot_(dot) {
        // The halo lies over the parent beyond the dot's frame, so it must let the mouse through
        // to whatever is there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(static_cast<int>(kHalo), static_cast<int>(kHalo));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The halo belongs to the dot's parent and may outlive the dot, hence the guarded pointer.
        if (!dot_ || !dot_->showsRing()) return;
        // The ring is computed from the clock alone and keeps no state, so a late or missed frame
        // does not slow the pulse.
        const Ring r = ring(Motion::pulseClock());
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(r.opacity);
        p.setPen(Qt::NoPen);
        p.setBrush(dot_->shownColor());
        const qreal side = kDot * r.scale;
        p.drawEllipse(QRectF((kHalo - side) / 2, (kHalo - side) / 2, side, side));
    }

private:
    QPointer<StatusDot> dot_;
};

// The blend starts at 1, which shows the current colour in full with nothing to fade from. Without
// a parent there is no halo, and the dot is drawn without a ring.
StatusDot::StatusDot(QWidget* parent) : QWidget(parent), blend_(1, this) {
    setFixedSize(static_cast<int>(kDot), static_cast<int>(kDot));
    blend_.onChange = [this] {
        update();
        if (halo_) halo_->update();
    };
    // At most 30 frames a second: 33 ms would give a few more, and a coarse timer may fire early.
    frames_.setTimerType(Qt::PreciseTimer);
    frames_.setInterval(34);
    // A tick repaints only the halo; the dot itself does not change while the ring grows.
    connect(&frames_, &QTimer::timeout, this, [this] {
        if (halo_) halo_->update();
    });
    if (parent) {
        halo_ = new Halo(this, parent);
        halo_->stackUnder(this);
        halo_->hide();
    }
}

void StatusDot::setColor(const DynamicColor& color) {
    // Setting the same colour again must not restart the fade, as callers may repeat it at each
    // refresh.
    if (color == color_) return;
    previous_ = color_;
    color_ = color;
    // Jumps back to the previous colour, then runs to the new one; with reduced motion the second
    // step is immediate too.
    blend_.animateTo(0, Curve{}, true);
    blend_.animateTo(1, Motion::hover(), Theme::reduceMotion());
}

QColor StatusDot::shownColor() const { return mix(previous_.current(), color_.current(), blend_.value()); }

void StatusDot::setPulsing(bool pulsing) {
    pulsing_ = pulsing;
    followRing();
}

bool StatusDot::showsRing() const { return pulsing_ && !Theme::reduceMotion(); }

// The second fmod brings negative times into range: a quarter period before zero gives phase 0.75.
// At phase 0 the ring has the dot's size and opacity 0.55, at 0.5 it is 1.65 times as large at
// 0.275, and near 1 it reaches 2.3 times while fading to nothing, so the jump back to the start is
// not seen at the large end.
StatusDot::Ring StatusDot::ring(double seconds) {
    const double phase = std::fmod(std::fmod(seconds, kPeriod) + kPeriod, kPeriod) / kPeriod;
    return {1 + 1.3 * phase, 0.55 * (1 - phase)};
}

// The one place that brings the halo's position and visibility and the timer in line with the dot.
// Anything that affects them has to end up here.
void StatusDot::followRing() {
    const bool ring = showsRing() && isVisible();
    if (halo_) {
        // The halo is a sibling placed in the parent's coordinates; the offset of (8 - 20) / 2 =
        // -6 centres it on the dot.
        halo_->move(x() + static_cast<int>((kDot - kHalo) / 2), y() + static_cast<int>((kDot - kHalo) / 2));
        halo_->setVisible(ring);
        halo_->stackUnder(this);
    }
    // A running timer is left alone, because starting it again would begin its interval anew and
    // frequent calls could hold back the next frame. It stops whenever no ring shows, so a hidden
    // or still dot costs no wakeups.
    if (ring && !frames_.isActive()) frames_.start();
    if (!ring) frames_.stop();
    update();
}

// As a sibling, the halo does not move, appear or vanish with the dot, so these three events pass
// it on.
void StatusDot::moveEvent(QMoveEvent*) { followRing(); }
void StatusDot::showEvent(QShowEvent*) { followRing(); }
void StatusDot::hideEvent(QHideEvent*) { followRing(); }

void StatusDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Theme::ink.current(), 1.2));
    p.setBrush(shownColor());
    p.drawEllipse(inside(QRectF(0, 0, kDot, kDot), 1.2));
}

// --- ElidingLabel -----------------------------------------------------------------------------

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

// A width of 0 lets a layout squeeze the label below its text, which is then elided instead of
// widening the card.
QSize ElidingLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

// Only the drawing is shortened; text() still returns the whole string.
QString ElidingLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// Replaces QLabel's own painting altogether. The text is cut as plain characters, which is why the
// constructor fixes the plain format.
void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
}

// --- KeyCap ---------------------------------------------------------------------------------

KeyCap::KeyCap(QString keys, QWidget* parent) : QWidget(parent), keys_(std::move(keys)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A screen reader reads the keys the cap draws.
    setAccessibleName(keys_);
}

// Must agree with paint(): the face starts at the top, and the shadow edge ends 0.5 + 1 below the
// frame's height, hence the 1.5. A text height of 12 gives 16.5, rounded up to 17.
QSizeF KeyCap::size(const QString& keys) {
    const QFontMetricsF metrics(Theme::roundedFont(10, Theme::Weight::heavy));
    // The face rises half a point, its shadow edge shows one point below the frame.
    return {std::ceil(metrics.horizontalAdvance(keys) + 10), std::ceil(metrics.height() + 3 + 1.5)};
}

QSize KeyCap::sizeHint() const { return size(keys_).toSize(); }

// Static, so that QuickAction can draw a cap inside its own tile. The painter's state is saved and
// restored because that caller goes on painting with it.
void KeyCap::paint(QPainter& p, const QPointF& topLeft, const QString& keys) {
    const QFont font = Theme::roundedFont(10, Theme::Weight::heavy);
    const QFontMetricsF metrics(font);
    const QRectF frame(topLeft + QPointF(0, 0.5), QSizeF(metrics.horizontalAdvance(keys) + 10, metrics.height() + 3));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Theme::ink.current(), 0.20));
    p.drawPath(rounded(frame.translated(0, 1), 5));
    const QRectF face = frame.translated(0, -0.5);
    p.setBrush(Theme::card.current());
    p.drawPath(rounded(face, 5));
    p.setPen(QPen(withAlpha(Theme::ink.current(), 0.25), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(inside(face, 1), 4.5));
    p.setFont(font);
    p.setPen(Theme::inkSoft.current());
    p.drawText(face, Qt::AlignCenter, keys);
    p.restore();
}

void KeyCap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, QPointF(0, 0), keys_);
}

// --- IconCircleButton -----------------------------------------------------------------------

IconCircleButton::IconCircleButton(QString symbol, const QString& help, DynamicColor hoverFill, QWidget* parent)
    : PressableButton({0.85, 0}, parent), symbol_(std::move(symbol)), hoverFill_(hoverFill), hover_(0, this) {
    setFixedSize(26, 26);
    setFocusPolicy(Qt::NoFocus);
    setHelp(help);
    hover_.onChange = [this] { update(); };
}

void IconCircleButton::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    update();
}

// The button shows only a symbol, so its help text is also the name a screen reader speaks.
void IconCircleButton::setHelp(const QString& help) {
    setToolTip(help);
    setAccessibleName(help);
}

void IconCircleButton::enterEvent(QEnterEvent* event) {
    PressableButton::enterEvent(event);
    hover_.animateTo(1, Motion::hover(), Theme::reduceMotion());
}

void IconCircleButton::leaveEvent(QEvent* event) {
    PressableButton::leaveEvent(event);
    hover_.animateTo(0, Motion::hover(), Theme::reduceMotion());
}

void IconCircleButton::paintContent(QPainter& p, const QRectF& rect) {
    // The hover value serves as the fill's opacity, so the circle fades in and out; at 0 nothing
    // is drawn beneath the symbol.
    if (hover_.value() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(hoverFill_.current(), hover_.value()));
        p.drawEllipse(rect);
    }
    const qreal glyph = 13;
    p.drawPixmap(QPointF(rect.center().x() - glyph / 2, rect.center().y() - glyph / 2),
                 Theme::symbol(symbol_, Theme::ink.current(), glyph, true, devicePixelRatioF()));
}

// --- QuickAction ----------------------------------------------------------------------------

namespace {

// sizeHint(), chipFrame(), keyCapFrame() and paintContent() all lay out the tile from these
// values, so they have to go on using the same ones.
constexpr qreal kTilePadX = 7;
constexpr qreal kTilePadY = 8;
constexpr qreal kTileChip = 20;
constexpr qreal kTileRowGap = 6;

qreal titleHeight() { return QFontMetricsF(Theme::roundedFont(13, Theme::Weight::heavy)).height(); }

}  // namespace

QuickAction::QuickAction(QString title, QString symbol, Hue hue, QWidget* parent)
    : PressableButton({0.96, 1}, parent), title_(std::move(title)), symbol_(std::move(symbol)), hue_(hue),
      hover_(0, this) {
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title_);
    hover_.onChange = [this] { update(); };
}

void QuickAction::setKeys(const std::optional<QString>& keys) {
    keys_ = keys;
    // The cap takes part in both sides of the size hint, so a layout has to ask again when it
    // comes or goes.
    updateGeometry();
    update();
}

QSize QuickAction::sizeHint() const {
    // The top row is as high as the taller of chip and cap. Without keys and with a title 16 high,
    // the tile needs 1 + 8 + 20 + 6 + 16 + 8 = 59.
    const qreal top = std::max(kTileChip, keys_ ? KeyCap::size(*keys_).height() : 0);
    const qreal height = 1 + kTilePadY + top + kTileRowGap + titleHeight() + kTilePadY;
    const qreal width = 2 * kTilePadX +
                        std::max(kTileChip + (keys_ ? 4 + KeyCap::size(*keys_).width() : 0),
                                 QFontMetricsF(Theme::roundedFont(13, Theme::Weight::heavy)).horizontalAdvance(title_));
    return QSizeF(std::ceil(width), std::ceil(height)).toSize();
}

// Padding and chip alone, 2 * 7 + 20 = 34. The title does not count, since it shrinks and is then
// elided.
QSize QuickAction::minimumSizeHint() const { return {static_cast<int>(2 * kTilePadX + kTileChip), sizeHint().height()}; }

// Shrinks a title that is too wide, down to 85 percent: one 100 wide at size 13 gets 11.7 in a
// space of 90, but stops at 11.05 in a space of 50. An empty title keeps 13, which also avoids
// dividing by zero.
qreal QuickAction::titleSize(const QString& title, qreal width) {
    const qreal full = QFontMetricsF(Theme::roundedFont(13, Theme::Weight::heavy)).horizontalAdvance(title);
    if (full <= width || full <= 0) return 13;
    return std::max(13 * 0.85, 13 * width / full);
}

QRectF QuickAction::chipFrame(const QRectF& rect) const {
    const qreal top = std::max(kTileChip, keys_ ? KeyCap::size(*keys_).height() : 0);
    // Centres the chip in the top row: beside a cap 24 high it moves down by 2.
    return QRectF(rect.left() + kTilePadX, rect.top() + kTilePadY + (top - kTileChip) / 2, kTileChip, kTileChip);
}

// On the trailing edge; in a tile too narrow for chip, gap and cap, the cap keeps its 4 points
// from the chip and takes the trailing padding instead of covering the chip.
std::optional<QRectF> QuickAction::keyCapFrame(const QRectF& rect) const {
    if (!keys_) return std::nullopt;
    const QSizeF cap = KeyCap::size(*keys_);
    const qreal top = std::max(kTileChip, cap.height());
    const QRectF chip = chipFrame(rect);
    // In a tile 80 wide a cap of 30 starts at 80 - 7 - 30 = 43. In one 65 wide that would be 28,
    // so the chip's end at 27 plus 4 wins, and the cap runs from 31 to 61, into the trailing
    // padding.
    const qreal x = std::max(rect.right() - kTilePadX - cap.width(), chip.right() + 4);
    return QRectF(QPointF(x, rect.top() + kTilePadY + (top - cap.height()) / 2), cap);
}

void QuickAction::enterEvent(QEnterEvent* event) {
    PressableButton::enterEvent(event);
    hover_.animateTo(1, Motion::hover(), Theme::reduceMotion());
}

void QuickAction::leaveEvent(QEvent* event) {
    PressableButton::leaveEvent(event);
    hover_.animateTo(0, Motion::hover(), Theme::reduceMotion());
}

void QuickAction::paintContent(QPainter& p, const QRectF& rect) {
    const qreal h = hover_.value();
    const QPainterPath shape = rounded(rect, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(mix(Theme::card.current(), withAlpha(hue_.pastel.current(), 0.6), h));
    p.drawPath(shape);
    p.setPen(QPen(mix(withAlpha(Theme::ink.current(), 0.10), withAlpha(hue_.strong.current(), 0.6), h), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(inside(rect, 1), 13.5));
    p.save();
    // Whatever still overruns a very narrow tile is cut at its rounded edge. The clip ends with
    // the restore() at the bottom, so it does not reach the caller's painting.
    p.setClipPath(shape);

    const QRectF content = rect.adjusted(kTilePadX, kTilePadY, -kTilePadX, -kTilePadY);
    const qreal top = std::max(kTileChip, keys_ ? KeyCap::size(*keys_).height() : 0);
    const QRectF chip = chipFrame(rect);
    p.setPen(Qt::NoPen);
    p.setBrush(hue_.pastel.current());
    p.drawEllipse(chip);
    const qreal glyph = 12;
    p.drawPixmap(QPointF(chip.center().x() - glyph / 2, chip.center().y() - glyph / 2),
                 Theme::symbol(symbol_, Theme::ink.current(), glyph, true, devicePixelRatioF()));
    if (const auto cap = keyCapFrame(rect)) KeyCap::paint(p, cap->topLeft(), *keys_);

    // The title's row keeps the height of the full-size font, so a shrunk title stays centred in
    // it and the tile's height does not change.
    const QRectF title(content.left(), content.top() + top + kTileRowGap, content.width(), titleHeight());
    QFont font = Theme::roundedFont(13, Theme::Weight::heavy);
    // Pixel sizes are whole numbers, so 11.7 becomes 12 and the text may come out wider than was
    // computed. It is therefore measured again with the final font and elided where it still does
    // not fit.
    font.setPixelSize(std::max(1, qRound(titleSize(title_, title.width()))));
    p.setFont(font);
    p.setPen(Theme::ink.current());
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font).elidedText(title_, Qt::ElideRight, title.width()));
    p.restore();
}

}  // namespace quillmore
