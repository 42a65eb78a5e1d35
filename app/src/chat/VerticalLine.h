// The margin's divider: a straight line down the middle of its frame, dashed in the soft ink.
#pragma once

#include <QPainterPath>
#include <QWidget>

namespace quillmore {

class VerticalLine : public QWidget {
    Q_OBJECT

public:
    explicit VerticalLine(QWidget* parent = nullptr);
    // From the middle of the top edge to the middle of the bottom edge; it encloses nothing.
    static QPainterPath path(const QRectF& rect);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace quillmore
