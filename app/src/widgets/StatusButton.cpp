// The icon is drawn by an icon engine at the tray's own size, so it stays sharp on every scale.
#include "widgets/StatusButton.h"

#include "preferences/Theme.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace quillmore {
namespace {

// The image sits one point down, so the notch's dot stays inside the drawing.
constexpr qreal kImageTop = 1;
// The width of the contrasting ring around the mark's ink.
constexpr qreal kOutlinePoints = 0.75;
const QRectF kBadge(12, 12, 7, 7);

// The largest square inside `rect`, centred in it.
QRect centredSquare(const QRect& rect) {
    const int side = std::min(rect.width(), rect.height());
    return QRect(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
}

// Draws the composition square and centred in whatever size the tray gives it (a tray can hand a
// wide slot, e.g. 44 x 22 at a scale of 2), never stretched.
class CompositionEngine final : public QIconEngine {
public:
    CompositionEngine(StatusButton::Composition composition, StatusButton::Ink ink)
        : composition_(std::move(composition)), ink_(ink) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const QRect square = centredSquare(rect);
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawImage(square, StatusButton::render(composition_, square.width() * ratio / StatusButton::side, ink_));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // `size` is in device pixels already; the icon sets the pixmap's ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal) override {
        QPixmap canvas(size);
        canvas.fill(Qt::transparent);
        const QRect square = centredSquare(QRect(QPoint(0, 0), size));
        QPainter painter(&canvas);
        painter.drawImage(square.topLeft(), StatusButton::render(composition_, square.width() / StatusButton::side, ink_));
        painter.end();
        return canvas;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QIconEngine* clone() const override { return new CompositionEngine(composition_, ink_); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

private:
    StatusButton::Composition composition_;
    StatusButton::Ink ink_;
};

}  // namespace

StatusButton::StatusButton(StatusItem& item) : item_(item) {}

void StatusButton::setImage(MarkImagePtr image, bool recordingDot) {
    composition_.image = std::move(image);
    composition_.recordingDot = recordingDot;
    refresh();
}

void StatusButton::setBadgeVisible(bool visible) {
    if (composition_.badge == visible) return;
    composition_.badge = visible;
    refresh();
}

void StatusButton::setToolTip(std::optional<QString> tip) {
    if (toolTip_ == tip) return;
    toolTip_ = std::move(tip);
    refresh();
}

QString StatusButton::composedToolTip() const {
    QStringList lines;
    if (composition_.image) lines << composition_.image->description();
    if (toolTip_) lines << *toolTip_;
    return lines.join('\n');
}

StatusButton::Ink StatusButton::trayInk(ColorScheme desktop) {
    // The tray follows the desktop's scheme: a dark scheme means a dark panel. The outline in the
    // other scheme's ink keeps the mark visible on a panel that does not follow it.
    const ColorScheme other = desktop == ColorScheme::dark ? ColorScheme::light : ColorScheme::dark;
    return {Theme::ink.resolve(desktop), Theme::ink.resolve(other)};
}

QImage StatusButton::render(const Composition& composition, qreal scale, const Ink& ink) {
    const int pixels = qCeil(side * scale);
    QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const MarkImagePtr& image = composition.image) {
        const QPointF at(0, kImageTop * scale);
        if (ink.outline) {
            // A thin ring around the ink: the image in the outline colour, shifted all round.
            const QImage ring = image->render(scale, *ink.outline);
            const qreal r = std::max(1.0, kOutlinePoints * scale);
            for (int step = 0; step < 8; ++step) {
                const qreal angle = step * M_PI / 4;
                painter.drawImage(at + QPointF(r * std::cos(angle), r * std::sin(angle)), ring);
            }
        }
        painter.drawImage(at, image->render(scale, ink.tint));
    }
    painter.scale(scale, scale);
    if (composition.recordingDot && composition.image) {
        const QRectF dot = AppMark::recordingDotRect(composition.image->size().width()).translated(0, kImageTop);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(recordingRed));
        painter.drawEllipse(dot.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (composition.badge) {
        painter.setPen(QPen(Theme::onButter.current(), 1));
        painter.setBrush(Theme::butter.current());
        painter.drawEllipse(kBadge.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.end();
    return canvas;
}

QIcon StatusButton::icon(const Composition& composition) {
    return QIcon(new CompositionEngine(composition, trayInk(Theme::desktopColorScheme())));
}

void StatusButton::refresh() { item_.show(icon(composition_), composedToolTip()); }

}  // namespace quillmore
