// Line breaking of the flow layout.
#include "ui/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace quillmore {

FlowLayout::FlowLayout(qreal spacing, QWidget* parent) : QLayout(parent), gap_(qRound(spacing)) {
    // Neither the size hints nor the placement count margins, so these have to stay zero.
    setContentsMargins(0, 0, 0, 0);
}

// takeAt() hands ownership of the item to its caller, so each one is deleted here.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

// With spacing 5 and width 100, sizes 40x10, 50x20 and 30x10 put the first two at x 0 and 45; the
// third would end at 130, so it opens a line at y 25.
QList<QRect> FlowLayout::arrange(const QList<QSize>& sizes, int width, int spacing) {
    QList<QRect> frames;
    int lineStart = 0;  // index of the line's first item
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    // Centring waits until the line is complete, because a later item may still make it taller:
    // the 10-high item beside a 20-high one moves down to y 5.
    const auto closeLine = [&](int end) {
        for (int i = lineStart; i < end; ++i) frames[i].moveTop(y + (lineHeight - frames[i].height()) / 2);
    };
    for (int i = 0; i < sizes.size(); ++i) {
        QSize size = sizes[i];
        size.setWidth(std::min(size.width(), width));
        // The first item of a line is exempt, so even one as wide as the layout cannot leave an
        // empty line before it.
        if (i > lineStart && x + spacing + size.width() > width) {
            closeLine(i);
            y += lineHeight + spacing;
            lineStart = i;
            x = 0;
            lineHeight = 0;
        } else if (i > lineStart) {
            x += spacing;
        }
        frames.append(QRect(QPoint(x, y), size));
        x += size.width();
        lineHeight = std::max(lineHeight, size.height());
    }
    closeLine(static_cast<int>(sizes.size()));
    return frames;
}

// Ideal sizes, except that an item wider than `width` is measured again at that width.
QList<QSize> FlowLayout::measure(int width) const {
    QList<QSize> sizes;
    for (QLayoutItem* item : items_) {
        QSize size = item->sizeHint();
        if (size.width() > width) size = QSize(width, item->hasHeightForWidth() ? item->heightForWidth(width) : size.height());
        sizes.append(size);
    }
    return sizes;
}

int FlowLayout::heightForWidth(int width) const {
    const QList<QSize> sizes = measure(width);
    int bottom = 0;
    // QRect::bottom() is the last row inside the rect, one less than top plus height.
    for (const QRect& frame : arrange(sizes, width, gap_)) bottom = std::max(bottom, frame.bottom() + 1);
    return bottom;
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : items_) {
        // The gap is added only once some width has accumulated, so none precedes the first item:
        // 40, 50 and 30 with gap 5 give 130.
        width += item->sizeHint().width() + (width > 0 ? gap_ : 0);
        height = std::max(height, item->sizeHint().height());
    }
    return {width, height};
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    return size;
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QList<QSize> sizes = measure(rect.width());
    const QList<QRect> frames = arrange(sizes, rect.width(), gap_);
    // Frames match the items by index and start at (0, 0), so they are shifted to the layout's own
    // corner.
    for (int i = 0; i < items_.size(); ++i) items_[i]->setGeometry(frames[i].translated(rect.topLeft()));
}

}  // namespace quillmore
