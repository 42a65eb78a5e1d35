// Drawing and state of the shared controls.
#include "ui/Controls.h"

#include "ui/EqualDigits.h"
#include "ui/Painting.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

// Room above a sticker button's face for its hover lift.
constexpr qreal kLiftRoom = 2;
constexpr qreal kBorder = 2;

// Strokes `shape` inside the edge of `rect`.
void strokeInside(QPainter& p, const PillShape& shape, const QRectF& rect, const QColor& color, qreal width) {
    p.setPen(QPen(color, width));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width: a border 2 wide runs 1
    // inside the edge and its outer side lies on `rect`.
    p.drawPath(shape.insetBy(width / 2).path(rect));
}

void fill(QPainter& p, const QPainterPath& path, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

}  // namespace

// --- PillShape ------------------------------------------------------------------------------

qreal PillShape::radius(const QRectF& rect) const {
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    // A rect of 100 by 40 gives 20, or 16 with a maxRadius of 16; an inset of 1 leaves 98 by 38
    // and gives 19. An inset larger than half the shorter side would turn the radius negative,
    // hence the floor of 0.
    return std::max<qreal>(0, std::min(std::min(r.width(), r.height()) / 2, maxRadius));
}

QPainterPath PillShape::path(const QRectF& rect) const {
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    const qreal radiusHere = radius(rect);
    QPainterPath path;
    path.addRoundedRect(r, radiusHere, radiusHere);
    return path;
}

// --- Tag ------------------------------------------------------------------------------------

Tag::Tag(QString text, DynamicColor fill, DynamicColor textColor, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), fill_(fill), textColor_(textColor) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Tag::sizeHint() const { return naturalSize(text_).toSize(); }

// A tag's words often start with an animal, a colour-font glyph whose bitmap is decoded again at
// every measurement and drawing; a page of a meeting shows the same few tags many times. So each
// text is measured once and each tag drawn once into a picture that later draws copy.
QSizeF Tag::naturalSize(const QString& text) {
    static QHash<QString, QSizeF> sizes;  // main thread
    if (const auto it = sizes.constFind(text); it != sizes.constEnd()) return *it;
    if (sizes.size() >= 256) sizes.clear();  // counts in tags come and go
    const QFont font = Theme::roundedFont(11, Theme::Weight::heavy);
    // The 18 and 6 are both sides of the padding of 9 and 3 that paint() takes off again before it
    // draws the text; the two places have to change together.
    const QSizeF size(EqualDigits::width(font, text) + 18, QFontMetricsF(font).height() + 6);
    sizes.insert(text, size);
    return size;
}

void Tag::paint(QPainter& painter, const QRectF& rect, const QString& text, const QColor& fillColor,
                const QColor& textColor) {
    // Used both for drawing straight onto the painter and for filling the cached picture, so the
    // two ways give the same tag.
    const auto draw = [&](QPainter& p, const QRectF& r) {
        fill(p, PillShape{}.path(r), fillColor);
        p.setFont(Theme::roundedFont(11, Theme::Weight::heavy));
        p.setPen(textColor);
        EqualDigits::draw(p, r.adjusted(9, 3, -9, -3), Qt::AlignCenter, text);
    };
    // A scaled or turned painter draws the tag itself: a copied picture would blur.
    if (painter.transform().type() > QTransform::TxTranslate || !painter.device()) {
        draw(painter, rect);
        return;
    }
    // The picture starts on the device pixel at or before the tag and holds the tag at the same
    // fraction of a pixel, so a copy is what drawing it there gives.
    const qreal ratio = painter.device()->devicePixelRatioF();
    // At a ratio of 1.5, a tag at x = 10.5 falls on device pixel 15.75: the picture starts at
    // pixel 15, and the offset is 0.75 / 1.5 = 0.5 points.
    const QPointF device = painter.transform().map(rect.topLeft()) * ratio;
    const QPointF pixel(std::floor(device.x()), std::floor(device.y()));
    const QPointF offset = (device - pixel) / ratio;
    // The key has to name whatever changes the picture: colours, size, pixel ratio, fraction of a
    // pixel, render hints and text. A new input to `draw` that is left out here would bring back a
    // picture drawn for another value. The text is appended after the arg() calls, so a "%1"
    // inside it is not taken for a placeholder.
    const QString key = QStringLiteral("quillmore-tag:%1:%2:%3x%4@%5+%6,%7:%8:")
                            .arg(fillColor.rgba())
                            .arg(textColor.rgba())
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(ratio)
                            .arg(offset.x())
                            .arg(offset.y())
                            .arg(int(painter.renderHints())) +
                        text;
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // Rounded up so that the last partly covered pixel is kept: with an offset of 0.5, a width
        // of 40 and a ratio of 1.5, 60.75 becomes 61 pixels.
        picture = QPixmap(QSize(qCeil((offset.x() + rect.width()) * ratio), qCeil((offset.y() + rect.height()) * ratio)));
        picture.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, and the corners outside the pill are never
        // painted, so they must be cleared first.
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHints(painter.renderHints());
        draw(p, QRectF(offset, rect.size()));
        p.end();
        QPixmapCache::insert(key, picture);
    }
    // Taking the offset off again puts the picture's corner on a whole device pixel: 10.5 - 0.5 =
    // 10 points, which is pixel 15 at a ratio of 1.5.
    painter.drawPixmap(rect.topLeft() - offset, picture);
}

void Tag::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, QRectF(rect()), text_, fill_.current(), textColor_.current());
}

// --- IconChip -------------------------------------------------------------------------------

IconChip::IconChip(QString symbol, DynamicColor fill, qreal size, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), fill_(fill), size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize IconChip::sizeHint() const { return QSizeF(size_, size_).toSize(); }

void IconChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0, 0, size_, size_);
    // The proportions follow the chip's size: at 50 the corner radius is 18 and the glyph is 22
    // wide, starting 14 from the left and the top.
    const qreal radius = size_ * 0.36;
    fill(p, Painting::rounded(square, radius), fill_.current());
    const qreal glyph = size_ * 0.44;
    const QPixmap icon = Theme::symbol(symbol_, Theme::ink.current(), glyph, true, devicePixelRatioF());
    p.drawPixmap(QPointF((size_ - glyph) / 2, (size_ - glyph) / 2), icon);
    p.setPen(QPen(Theme::ink.current(), kBorder));
    p.setBrush(Qt::NoBrush);
    // The border's path lies 1 inside the square, and its radius is 1 smaller too, so that its
    // outer curve follows the filled shape's corner.
    p.drawPath(Painting::rounded(square.adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2), radius - kBorder / 2));
}

// --- StickerButton --------------------------------------------------------------------------

StickerLook StickerLook::of(const StickerButtonStyle& style, bool pressed, bool enabled, bool hovering,
                            bool reduceMotion) {
    const bool hovered = hovering && enabled && !pressed;
    StickerLook look;
    look.fontSize = style.compact ? 13 : 15;
    look.fontWeight = style.primary ? Theme::Weight::heavy : Theme::Weight::bold;
    // Only a primary button without a fill of its own is butter-coloured and takes the matching
    // label colour; a custom fill gets the ink label even when primary.
    look.labelColor = style.primary && !style.fill ? Theme::onButter : Theme::ink;
    look.horizontalPadding = style.compact ? 14 : 20;
    look.verticalPadding = style.wraps ? 7 : 0;
    look.minHeight = style.compact ? 32 : 40;
    look.maxRadius = style.wraps ? (style.compact ? 16 : 20) : std::numeric_limits<qreal>::infinity();
    // A pressed primary face moves down by 3, its full depth, and so covers its shadow; change the
    // two together. The hover lifts of 1 and 2 must not exceed kLiftRoom, or the face would be cut
    // off at the widget's top.
    look.depth = style.primary ? 3 : 0;
    if (pressed)
        look.faceOffset = style.primary ? 3 : 0;
    else if (hovering && enabled)
        look.faceOffset = style.primary ? -1 : -2;
    // The first match wins: the style's own fill, then butter for primary, then the hover colour.
    // So hovering changes the face colour of plain buttons only.
    look.faceColor = style.fill ? *style.fill : style.primary ? Theme::butter : hovered ? Theme::paper : Theme::card;
    // Reduced motion leaves out the shrinking, but the face offset above still changes with the
    // state.
    look.scale = pressed && !reduceMotion ? 0.97 : 1;
    look.opacity = enabled ? 1 : 0.45;
    return look;
}

StickerButton::StickerButton(const QString& text, StickerButtonStyle style, QWidget* parent)
    : QAbstractButton(parent), style_(std::move(style)), offset_(0, this), scale_(1, this) {
    setText(text);
    // Without tracking, moves arrive only while a mouse button is held, and mouseMoveEvent could
    // not notice the pointer crossing the pill's outline.
    setMouseTracking(true);
    setSizePolicy(style_.wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (style_.wraps) {
        // The height-for-width flag goes in after the policies above are set, because
        // setSizePolicy with two policies builds a fresh one without the flag.
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    offset_.onChange = [this] { update(); };
    scale_.onChange = [this] { update(); };
    connect(this, &QAbstractButton::pressed, this, [this] { follow(true); });
    connect(this, &QAbstractButton::released, this, [this] { follow(true); });
}

StickerButton* actionButton(const QString& text, bool primary, std::function<void()> action) {
    auto* shown = new StickerButton(text, StickerButtonStyle{primary});
    // The button is the connection's context as well as its sender, so the action is released with
    // it. `action` must hold a function: calling an empty std::function throws. The button is made
    // without a parent, so the caller has to give it one or delete it.
    QObject::connect(shown, &QAbstractButton::clicked, shown, [action = std::move(action)] { action(); });
    return shown;
}

StickerLook StickerButton::look() const {
    return StickerLook::of(style_, isDown(), isEnabled(), hovering_, Theme::reduceMotion());
}

QSizeF StickerButton::labelSize(qreal width) const {
    const StickerLook l = look();
    const QFontMetricsF metrics(Theme::roundedFont(l.fontSize, l.fontWeight));
    if (!style_.wraps) return {metrics.horizontalAdvance(text()), metrics.height()};
    // Kept at 1 or more, so that a width smaller than the padding still gives a usable rectangle
    // to wrap in. The height of 1e6 is there to leave the wrapped text unbounded downwards.
    const qreal room = std::max<qreal>(1, width - 2 * l.horizontalPadding);
    return metrics.boundingRect(QRectF(0, 0, room, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text()).size();
}

void StickerButton::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    // The symbol changes sizeHint(), so the layout has to ask for it again; a repaint alone would
    // leave the old width.
    updateGeometry();
    update();
}

qreal StickerButton::symbolRoom() const {
    if (symbol_.isEmpty()) return 0;
    const qreal glyph = look().fontSize;
    // The gap of 6 is needed only between a symbol and a label: at font size 15 a symbol takes 21
    // before a text and 15 alone.
    return text().isEmpty() ? glyph : glyph + 6;
}

QSize StickerButton::sizeHint() const {
    const StickerLook l = look();
    const QFontMetricsF metrics(Theme::roundedFont(l.fontSize, l.fontWeight));
    // With a label 80 wide, a symbol and the regular padding this is 80 + 21 + 40 = 141.
    const qreal width = metrics.horizontalAdvance(text()) + symbolRoom() + 2 * l.horizontalPadding;
    const qreal labelHeight = style_.wraps ? labelSize(width).height() : metrics.height();
    const qreal face = std::max(l.minHeight, labelHeight + 2 * l.verticalPadding);
    // The height stacks the lift room, the face and the shadow: 2 + 40 + 3 = 45 for a regular
    // primary button whose label fits the minimum height. faceRect() takes the same two margins
    // off, and heightForWidth() has to add them up in the same way.
    return QSizeF(std::ceil(width), std::ceil(kLiftRoom + face + l.depth)).toSize();
}

int StickerButton::heightForWidth(int width) const {
    const StickerLook l = look();
    const qreal face = std::max(l.minHeight, labelSize(width).height() + 2 * l.verticalPadding);
    return static_cast<int>(std::ceil(kLiftRoom + face + l.depth));
}

QRectF StickerButton::faceRect() const {
    const StickerLook l = look();
    // This is the face at rest. The animated offset is applied only when painting, so the
    // rectangle stays put while the face moves.
    return QRectF(0, kLiftRoom, width(), height() - kLiftRoom - l.depth);
}

bool StickerButton::hitButton(const QPoint& pos) const {
    const StickerLook l = look();
    // Tests the resting pill, so the corners outside it and the shadow below take no clicks. Since
    // the area does not move with the face, lifting it cannot push it out from under the pointer
    // and make the hover flicker.
    return PillShape{l.maxRadius}.path(faceRect()).contains(QPointF(pos));
}

void StickerButton::setHovering(bool hovering) {
    // Mouse moves call this continually; only a real change may start the animation again.
    if (hovering == hovering_) return;
    hovering_ = hovering;
    follow(false);
}

void StickerButton::enterEvent(QEnterEvent* event) {
    // Entering the widget is not yet hovering: the pointer may be over a corner outside the pill.
    setHovering(hitButton(event->position().toPoint()));
    QAbstractButton::enterEvent(event);
}

void StickerButton::leaveEvent(QEvent* event) {
    setHovering(false);
    QAbstractButton::leaveEvent(event);
}

void StickerButton::mouseMoveEvent(QMouseEvent* event) {
    setHovering(hitButton(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
}

void StickerButton::changeEvent(QEvent* event) {
    // The look depends on the enabled state as well: a hovered button that is disabled has to drop
    // its lift.
    if (event->type() == QEvent::EnabledChange) follow(false);
    QAbstractButton::changeEvent(event);
}

void StickerButton::follow(bool pressChanged) {
    const StickerLook l = look();
    const bool reduce = Theme::reduceMotion();
    const Curve curve = pressChanged ? Motion::press() : Motion::hover();
    offset_.animateTo(l.faceOffset, curve, reduce);
    scale_.animateTo(l.scale, curve, reduce);
    // Colours and opacity are not animated, so they need this repaint even when neither the offset
    // nor the scale changes.
    update();
}

void StickerButton::paintEvent(QPaintEvent*) {
    const StickerLook l = look();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(l.opacity);
    const QRectF face = faceRect();
    const PillShape shape{l.maxRadius};
    const qreal offset = offset_.value();
    p.translate(0, offset);
    // Combined with the translation, which would be lost without the `true`. The scale is taken
    // about the centre of the face.
    p.setTransform(PanelMotion::centered(scale_.value(), face), true);

    // The painter has already moved by `offset`, so subtracting it keeps the shadow in place.
    // Hovering a primary button gives 3 - (-1) = 4 below the lifted face; fully pressed it is 3 -
    // 3 = 0, hidden behind it. A plain button has depth 0 and shows a shadow only while it is
    // lifted. The shadow must be drawn before the face.
    fill(p, shape.path(face.translated(0, l.depth - offset)), Theme::lift.current());
    fill(p, shape.path(face), l.faceColor.current());
    strokeInside(p, shape, face, Theme::ink.current(), kBorder);

    p.setFont(Theme::roundedFont(l.fontSize, l.fontWeight));
    p.setPen(l.labelColor.current());
    QRectF label = face.adjusted(l.horizontalPadding, l.verticalPadding, -l.horizontalPadding, -l.verticalPadding);
    if (!symbol_.isEmpty()) {
        // The symbol and the label are centred together.
        const qreal glyph = l.fontSize;
        const qreal textWidth = QFontMetricsF(p.font()).horizontalAdvance(text());
        // With a glyph of 15, a gap of 6 and a text 80 wide, the group is 101 wide and starts 50.5
        // left of the centre.
        const qreal left = label.center().x() - (symbolRoom() + textWidth) / 2;
        const QPixmap icon = Theme::symbol(symbol_, l.labelColor.current(), glyph, true, devicePixelRatioF());
        p.drawPixmap(QPointF(left, label.center().y() - glyph / 2), icon);
        // The left edge goes first: setLeft keeps the right edge and so alters the width, which
        // setWidth then fixes from the new left.
        label.setLeft(left + symbolRoom());
        label.setWidth(textWidth);
    }
    if (style_.wraps)
        p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
    else
        p.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, text());
}

// --- LinkAction -----------------------------------------------------------------------------

LinkAction::LinkAction(const QString& text, QWidget* parent)
    : QAbstractButton(parent), underline_(0, this), scale_(1, this) {
    setText(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    underline_.onChange = [this] { update(); };
    scale_.onChange = [this] { update(); };
    // Serves both signals, as it reads the target from isDown(): 0.96 while held, otherwise 1.
    const auto followPress = [this] {
        scale_.animateTo(isDown() && !Theme::reduceMotion() ? 0.96 : 1, Motion::press(), Theme::reduceMotion());
    };
    connect(this, &QAbstractButton::pressed, this, followPress);
    connect(this, &QAbstractButton::released, this, followPress);
}

namespace {

// Room below the label for the hover underline (its bottom 2 points under the label), and as
// much above it, so that a row centring its items puts the label on the line of its texts.
constexpr qreal kUnderlineRoom = 2;

}  // namespace

QSize LinkAction::sizeHint() const {
    const QFontMetricsF metrics(Theme::roundedFont(12, Theme::Weight::heavy));
    return QSizeF(std::ceil(metrics.horizontalAdvance(text())), std::ceil(metrics.height() + 2 * kUnderlineRoom))
        .toSize();
}

void LinkAction::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    underline_.animateTo(1, Motion::hover(), Theme::reduceMotion());
    QAbstractButton::enterEvent(event);
}

void LinkAction::leaveEvent(QEvent* event) {
    hovering_ = false;
    underline_.animateTo(0, Motion::hover(), Theme::reduceMotion());
    QAbstractButton::leaveEvent(event);
}

void LinkAction::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isDown() ? 0.6 : 1);
    const QFont font = Theme::roundedFont(12, Theme::Weight::heavy);
    const QFontMetricsF metrics(font);
    const QRectF label(0, (height() - metrics.height()) / 2, metrics.horizontalAdvance(text()), metrics.height());
    p.setTransform(PanelMotion::centered(scale_.value(), label));
    const QColor color = Theme::link.current();
    p.setFont(font);
    p.setPen(color);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
    const qreal width = label.width() * underline_.value();
    if (width > 0) fill(p, PillShape{}.path(QRectF(0, label.bottom() - 1.5 + 2, width, 1.5)), color);
}

// --- PressableButton ------------------------------------------------------------------------

PressableButton::PressableButton(PressableStyle style, QWidget* parent)
    : QAbstractButton(parent), style_(style), scale_(1, this), lift_(0, this) {
    scale_.onChange = [this] { update(); };
    lift_.onChange = [this] { update(); };
    connect(this, &QAbstractButton::pressed, this, [this] { follow(true); });
    connect(this, &QAbstractButton::released, this, [this] { follow(true); });
}

// Pressing cancels the lift even while the pointer stays over the button, and with reduced motion
// the button is never raised.
bool PressableButton::isRaised() const { return hovering_ && isEnabled() && !isDown() && !Theme::reduceMotion(); }

void PressableButton::follow(bool pressChanged) {
    const bool reduce = Theme::reduceMotion();
    // Hovering does not affect the scale, so only a press or release sets it. The lift depends on
    // both, and takes the press curve when a press caused the change.
    if (pressChanged) scale_.animateTo(isDown() && !reduce ? style_.pressedScale : 1, Motion::press(), reduce);
    lift_.animateTo(isRaised() ? style_.lift : 0, pressChanged ? Motion::press() : Motion::hover(), reduce);
}

void PressableButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    follow(false);
    QAbstractButton::enterEvent(event);
}

void PressableButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    follow(false);
    QAbstractButton::leaveEvent(event);
}

void PressableButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isDown() ? 0.85 : 1);
    // The content rests `lift` below the top, so lifting it stays inside the button.
    const QRectF content = QRectF(rect()).adjusted(0, style_.lift, 0, 0);
    // The lift and scale are set on the painter before paintContent() runs, so a subclass draws at
    // `content` as if nothing moved.
    p.translate(0, -lift_.value());
    p.setTransform(PanelMotion::centered(scale_.value(), content), true);
    paintContent(p, content);
}

// --- StickerProgress ------------------------------------------------------------------------

StickerProgress::StickerProgress(qreal value, DynamicColor fill, QWidget* parent)
    : QWidget(parent), value_(value), shown_(value, this), fill_(fill) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(14);
    // shown_ starts at the initial value, so the bar first appears at its place instead of growing
    // from zero.
    shown_.onChange = [this] { update(); };
}

void StickerProgress::setValue(qreal value) {
    // value() gives the new value at once, while shownValue() catches up as the bar moves. Neither
    // is clamped here; fillWidth() does that when drawing.
    value_ = value;
    shown_.animateTo(value, Curve::timed(QEasingCurve::Linear, 1.0), Theme::reduceMotion());
    update();
}

// Values outside 0 to 1 are held at the ends: 1.3 in a bar 160 wide fills 160, and -0.2 fills
// nothing.
qreal StickerProgress::fillWidth(qreal value, qreal width) { return width * std::clamp<qreal>(value, 0, 1); }

void StickerProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, 0, width(), 14);
    fill(p, PillShape{}.path(bar), Theme::card.current());
    const qreal filled = fillWidth(shown_.value(), bar.width());
    // A short fill becomes a narrower pill: 0.05 of 160 is 8 wide, with a radius of 4 instead of
    // the bar's 7. The border is drawn last, so it covers the edges of both fills.
    if (filled > 0) fill(p, PillShape{}.path(QRectF(0, 0, filled, 14)), fill_.current());
    strokeInside(p, PillShape{}, bar, Theme::ink.current(), kBorder);
}

}  // namespace quillmore
