// A strip that moves its window while the user drags it; `moved` runs after a drag that moved
// the window. The cards put it behind their header.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace quillmore {

class WindowDragHandle : public QWidget {
    Q_OBJECT

public:
    explicit WindowDragHandle(QWidget* parent = nullptr);
    std::function<void()> moved = [] {};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Start {
        QPointF pointer;
        QPoint origin;
    };
    std::optional<Start> start_;
};

}  // namespace quillmore
