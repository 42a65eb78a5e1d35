// The floating window of the app's cards: frameless, above other windows, on every desktop,
// never taking the keyboard focus from the application the user types in, and acting on the
// first click. Its one child is the card's content.
#pragma once

#include "ui/WindowShape.h"

#include <QWidget>

namespace quillmore {

class CardPanel : public QWidget {
    Q_OBJECT

public:
    // `shaping`: how the window is shaped beyond what it draws (see WindowShape::follow).
    explicit CardPanel(QWidget* parent = nullptr, WindowShape::Shaping shaping = {});
    // The content, which fills the panel; replaces the earlier content.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* content_ = nullptr;
};

}  // namespace quillmore
