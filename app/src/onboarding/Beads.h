// The dotted underline of a word that still holds a mistake: dots 2.5 points across, spread
// evenly from the leading to the trailing edge, at least 5 points apart.
#pragma once

#include "preferences/Theme.h"

#include <QList>
#include <QRectF>
#include <QWidget>

namespace quillmore {

class Beads : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal kDot = 2.5;
    explicit Beads(DynamicColor color, QWidget* parent = nullptr);
    // The dots' squares for a width: one at the leading edge when a second does not fit.
    static QList<QRectF> dots(qreal width);
    QSize sizeHint() const override { return {20, 3}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DynamicColor color_;
};

}  // namespace quillmore
