// The two decorations the app's windows put behind their content: the sticker (a plate in the
// lift colour under a filled, outlined face) and the soft panel (one filled rounded shape).
// Each is a container: give it a layout and the content sits on the decoration.
#pragma once

#include "preferences/Theme.h"

#include <QWidget>

class QPainter;

namespace quillmore {

class Sticker : public QWidget {
    Q_OBJECT

public:
    // The face fills the widget but its bottom `drop` points, where the plate shows; the
    // contents margins keep the content off that strip.
    Sticker(DynamicColor fill, qreal radius, qreal drop, qreal border, QWidget* parent = nullptr);
    void setFill(DynamicColor fill);
    DynamicColor fill() const { return fill_; }
    // The face's frame in this widget.
    QRectF face() const;

    // Behind `face` the plate in Theme::lift moved `drop` down, then the face in `fill`, then an
    // ink outline `border` wide inside the face's edge.
    static void paint(QPainter& painter, const QRectF& face, const QColor& fill, qreal radius, qreal drop,
                      qreal border);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DynamicColor fill_;
    qreal radius_;
    qreal drop_;
    qreal border_;
};

class SoftPanel : public QWidget {
    Q_OBJECT

public:
    SoftPanel(DynamicColor fill, qreal radius, QWidget* parent = nullptr);
    // The fill drawn at this opacity (1: solid).
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DynamicColor fill_;
    qreal radius_;
    qreal opacity_ = 1;
};

}  // namespace quillmore
