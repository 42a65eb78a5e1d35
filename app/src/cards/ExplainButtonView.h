// The explain button: a small round butter-coloured button with a book, on a drop face, that
// grows a little while the pointer is on it.
#pragma once

#include "ui/Controls.h"

#include <functional>
#include <optional>

namespace quillmore {

class ExplainButtonView : public PressableButton {
    Q_OBJECT

public:
    // `shortcut`: the explain shortcut's label for the tooltip; none without a binding.
    ExplainButtonView(std::function<void()> tap, std::function<void(bool)> hover, const std::optional<QString>& shortcut,
                      QWidget* parent = nullptr);
    QSize sizeHint() const override { return {30, 32}; }
    qreal shownHoverScale() const { return hoverScale_.value(); }

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void hoverChanged();

    std::function<void(bool)> hover_;
    AnimatedValue hoverScale_;
};

}  // namespace quillmore
