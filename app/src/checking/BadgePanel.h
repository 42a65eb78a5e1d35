// The issue count by the checked field: a small pill at the field's bottom-right corner. A click
// opens the issue list; a drag of 3 points or more moves it out of the way for as long as the same
// field is shown. Geometry is y-up screen coordinates.
#pragma once

#include "core/CheckingParts.h"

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

    explicit BadgePanel(std::function<qreal()> primaryScreenHeight, QWidget* parent = nullptr);

    void resetDragOffset() override { offset_ = {}; }
    void update(int count, const QRectF& fieldFrame) override;
    void orderOut() override { hide(); }
    bool isVisible() const override { return QWidget::isVisible(); }
    QRectF frame() const override;

    const QString& text() const { return text_; }
    QPointF offset() const { return offset_; }
    // "7", "99+".
    static QString countText(int count);
    // The default origin for a field frame: 6 points inside its right and bottom edges.
    static QPointF corner(const QRectF& fieldFrame);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();
    QPointF upPoint(const QPointF& screenPoint) const;

    std::function<qreal()> primaryScreenHeight_;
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
