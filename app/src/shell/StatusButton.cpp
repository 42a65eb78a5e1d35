// The icon is drawn by an icon engine at the tray's own size, so it stays sharp on every scale.
#include "shell/StatusButton.h"

#include "core/Theme.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace quillmore {
namespace {

// The image sits one point down, so the notch's dot stays inside the drawing.
constexpr qreal kImageTop = 1;
const QRectF kBadge(12, 12, 7, 7);

class CompositionEngine final : public QIconEngine {
public:
    CompositionEngine(StatusButton::Composition composition, QColor tint)
        : composition_(std::move(composition)), tint_(tint) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->drawImage(rect, StatusButton::render(composition_, rect.width() / StatusButton::side, tint_));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return QPixmap::fromImage(StatusButton::render(composition_, side / StatusButton::side, tint_));
    }
    QIconEngine* clone() const override { return new CompositionEngine(composition_, tint_); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    }

private:
    StatusButton::Composition composition_;
    QColor tint_;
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

QImage StatusButton::render(const Composition& composition, qreal scale, const QColor& tint) {
    const int pixels = qCeil(side * scale);
    QImage canvas(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const MarkImagePtr& image = composition.image)
        painter.drawImage(QPointF(0, kImageTop * scale), image->render(scale, tint));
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
    return QIcon(new CompositionEngine(composition, Theme::ink.current()));
}

void StatusButton::refresh() { item_.show(icon(composition_), composedToolTip()); }

}  // namespace quillmore
