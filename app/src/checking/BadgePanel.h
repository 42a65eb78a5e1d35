// The issue count by the checked field: a small pill just outside the field's bottom-right corner,
// where it covers neither the field's last characters nor a text area's resize grip, and inside
// the field's window, never over the windows behind it nor over the window's other controls
// (inside the field's corner where the window has no free room outside the field). A click
// opens the issue list; a drag of 3 points or more moves it out of the way for as long as the same
// field is shown. Geometry is y-up screen coordinates.
#pragma once

#include "checking/CheckingParts.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace quillmore {

class BadgePanel final : public QWidget, public IssueBadge {
    Q_OBJECT

public:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 20;
    static constexpr qreal kDragDistance = 3;
    static constexpr qreal kGap = 4;

    // `visibleFrameOf` gives the work area of the screen a rectangle is on, if any.
    BadgePanel(std::function<qreal()> primaryScreenHeight,
               std::function<std::optional<QRectF>(const QRectF&)> visibleFrameOf, QWidget* parent = nullptr);

    void resetDragOffset() override { offset_ = {}; }
    void update(int count, const QRectF& fieldFrame, const std::optional<QRectF>& window,
                const Clear& clear) override;
    void orderOut() override { hide(); }
    bool isVisible() const override { return QWidget::isVisible(); }
    QRectF frame() const override;

    const QString& text() const { return text_; }
    QPointF offset() const { return offset_; }
    // "7", "99+".
    static QString countText(int count);
    // The default origin for a field frame: under the field, right edges aligned; where the room
    // (the work area and the field's window) has none there or `clear` says the place covers
    // other content, right of the field, bottom edges aligned; where neither will do, inside the
    // field's bottom-right corner; where the room has none of them, under the field moved inside
    // the room, else inside the work area.
    static QPointF corner(const QRectF& fieldFrame, const std::optional<QRectF>& window,
                          const std::optional<QRectF>& visible, const Clear& clear);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();
    QPointF upPoint(const QPointF& screenPoint) const;

    std::function<qreal()> primaryScreenHeight_;
    std::function<std::optional<QRectF>(const QRectF&)> visibleFrameOf_;
    QString text_;
    QPointF corner_;
    QPointF offset_;
    struct Press {
        QPointF pointer;  // y-up
        QPointF offset;
    };
    std::optional<Press> press_;
    bool dragging_ = false;
};

}  // namespace quillmore
