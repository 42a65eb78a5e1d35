// The pill of one tab of the progress window: butter with an ink outline while its tab is shown,
// the card colour under the pointer, clear otherwise. It shrinks a little while pressed, and its
// changes animate, unless the desktop asks for reduced motion. It never takes the keyboard.
#pragma once

#include "preferences/Theme.h"
#include "ui/Motion.h"

#include <QAbstractButton>

namespace quillmore {

class TabPill : public QAbstractButton {
    Q_OBJECT

public:
    explicit TabPill(const QString& text, QWidget* parent = nullptr);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHovering() const { return hovering_; }
    // The scale drawn at this moment.
    qreal shownScale() const { return scale_.value(); }
    // The colours of the pill at rest in a state.
    static QColor fill(bool selected, bool hovering);
    static QColor labelColor(bool selected, bool hovering);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void setHovering(bool hovering);

    bool selected_ = false;
    bool hovering_ = false;
    AnimatedValue scale_;
    AnimatedValue hover_;   // 0 to 1
    AnimatedValue select_;  // 0 to 1
};

}  // namespace quillmore
