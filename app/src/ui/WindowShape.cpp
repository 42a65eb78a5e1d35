// Following the compositing manager, and the region of a window's drawn pixels.
#include "ui/WindowShape.h"

#include "base/Log.h"
#include "platform/Compositing.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace quillmore::WindowShape {
namespace {

Compositing*& compositingSlot() {
    static Compositing* slot = nullptr;
    return slot;
}

// An empty mask would show the whole window: a window that draws nothing is shaped to one pixel
// outside itself.
QRegion nothing() { return QRegion(-1, -1, 1, 1); }

// Shapes its window before each repaint (the new contents are drawn inside the new shape) and
// before it is first mapped.
class Follower final : public QObject {
public:
    Follower(QWidget& window, Shaping shaping) : QObject(&window), window_(window), shaping_(std::move(shaping)) {
        window.installEventFilter(this);
        all().push_back(this);
    }
    ~Follower() override { std::erase(all(), this); }

    static std::vector<Follower*>& all() {
        static std::vector<Follower*> followers;
        return followers;
    }

    // A shown window is drawn again for the new compositing, and shaped on the way; a hidden one
    // is shaped when it shows.
    void compositingChanged() {
        if (window_.isVisible()) window_.update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Show)) reshape();
        return false;
    }

private:
    void reshape() {
        QRegion mask;
        if (!composited()) {
            const QRegion within = shaping_.drawsWithin ? shaping_.drawsWithin() : QRegion(window_.rect());
            mask = shapeOf(window_, window_.devicePixelRatioF(), within);
            if (mask.isEmpty()) mask = nothing();
        } else if (shaping_.compositedMask) {
            mask = shaping_.compositedMask();
        }
        if (mask != window_.mask()) window_.setMask(mask);
    }

    QWidget& window_;
    Shaping shaping_;
};

void logCompositing(bool composited) {
    Log::info(composited ? QString("compositing: a compositing manager runs; floating windows are translucent")
                         : QString("compositing: no compositing manager; floating windows are shaped to what they draw"));
}

// Device pixels [first, last) under logical pixel `at`; at a fractional ratio neighbours share one.
std::pair<int, int> devicePixels(int at, qreal ratio, int limit) {
    return {static_cast<int>(std::floor(at * ratio)), std::min(limit, static_cast<int>(std::ceil((at + 1) * ratio)))};
}

QRect deviceRect(const QRect& logical, qreal ratio, const QSize& limit) {
    const int left = devicePixels(logical.left(), ratio, limit.width()).first;
    const int top = devicePixels(logical.top(), ratio, limit.height()).first;
    const int right = devicePixels(logical.right(), ratio, limit.width()).second;
    const int bottom = devicePixels(logical.bottom(), ratio, limit.height()).second;
    return QRect(left, top, right - left, bottom - top);
}

// The drawn logical pixels of `image` in `area` (logical, within the image).
QRegion scan(const QImage& image, const QRect& area) {
    const qreal ratio = image.devicePixelRatio();
    std::vector<std::pair<int, int>> columns;  // the device columns of each logical column
    for (int x = area.left(); x <= area.right(); ++x) columns.push_back(devicePixels(x, ratio, image.width()));
    const int firstColumn = columns.empty() ? 0 : columns.front().first;
    const int endColumn = columns.empty() ? 0 : columns.back().second;
    std::vector<char> drawnColumn(std::max(0, endColumn - firstColumn));

    // One logical row: the spans [left, right) whose device pixels are all drawn.
    using Spans = std::vector<std::pair<int, int>>;
    std::vector<QRect> rects;
    Spans band, row;
    int bandTop = area.top();
    const auto closeBand = [&](int bottom) {
        for (auto [left, right] : band) rects.emplace_back(left, bandTop, right - left, bottom - bandTop);
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // A device column counts when every device row of this logical row is drawn there.
        std::fill(drawnColumn.begin(), drawnColumn.end(), 1);
        const auto [top, bottom] = devicePixels(y, ratio, image.height());
        for (int line = top; line < bottom; ++line) {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(line)) + firstColumn;
            for (size_t column = 0; column < drawnColumn.size(); ++column)
                drawnColumn[column] &= static_cast<char>(qAlpha(pixels[column]) >= kDrawnAlpha);
        }
        row.clear();
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            const auto [left, right] = columns[i];
            bool whole = left < right;
            for (int column = left; column < right && whole; ++column) whole = drawnColumn[column - firstColumn] != 0;
            if (!whole) continue;
            const int x = area.left() + i;
            if (!row.empty() && row.back().second == x)
                row.back().second = x + 1;
            else
                row.emplace_back(x, x + 1);
        }
        // Rows alike make one band, the form QRegion keeps, so that equal shapes compare equal.
        if (row != band) {
            closeBand(y);
            band = row;
            bandTop = y;
        }
    }
    closeBand(area.bottom() + 1);
    QRegion region;
    if (!rects.empty()) region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

// Draws `window` within `within` into `image` (window-sized at its ratio), cleared there first;
// the rest of the image is left as it was.
void renderWithin(QImage& image, QWidget& window, const QRegion& within) {
    for (const QRect& rect : within) {
        const QRect device = deviceRect(rect, image.devicePixelRatio(), image.size());
        for (int line = device.top(); line <= device.bottom(); ++line)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(line)) + device.left(), device.width(), QRgb(0));
    }
    // The region's corner is drawn at the offset given.
    window.render(&image, within.boundingRect().topLeft(), within, QWidget::DrawChildren | QWidget::IgnoreMask);
}

}  // namespace

void setCompositing(Compositing* compositing) {
    compositingSlot() = compositing;
    if (!compositing) return;
    logCompositing(compositing->isComposited());
    compositing->onChange = [compositing] {
        logCompositing(compositing->isComposited());
        for (Follower* follower : std::vector<Follower*>(Follower::all())) follower->compositingChanged();
    };
}

bool composited() {
    Compositing* compositing = compositingSlot();
    return !compositing || compositing->isComposited();
}

qreal opacity(qreal wanted) {
    if (composited()) return wanted;
    return wanted * 255 >= kDrawnAlpha ? 1.0 : 0.0;
}

void follow(QWidget& window, Shaping shaping) { new Follower(window, std::move(shaping)); }

QRegion shapeOf(QWidget& window, qreal ratio, const QRegion& within) {
    const QRegion area = within & window.rect();
    if (area.isEmpty()) return {};
    // One image for every shaping: most of it is never touched, so it is not cleared as a whole.
    static QImage scratch;
    const QSize size = (QSizeF(window.size()) * ratio).toSize();
    if (scratch.size() != size || scratch.devicePixelRatio() != ratio) {
        scratch = QImage(size, QImage::Format_ARGB32_Premultiplied);
        scratch.setDevicePixelRatio(ratio);
    }
    renderWithin(scratch, window, area);
    QRegion shape;
    for (const QRect& rect : area) shape |= scan(scratch, rect);
    return shape;
}

QImage drawn(QWidget& window, qreal ratio) {
    QImage image((QSizeF(window.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    renderWithin(image, window, window.rect());
    return image;
}

QRegion drawnRegion(const QImage& source) {
    const QImage image = source.hasAlphaChannel() && source.depth() == 32
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal ratio = image.devicePixelRatio();
    const QRect all(0, 0, static_cast<int>(image.width() / ratio), static_cast<int>(image.height() / ratio));
    return all.isEmpty() ? QRegion() : scan(image, all);
}

}  // namespace quillmore::WindowShape
