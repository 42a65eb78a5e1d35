// The indeterminate progress indicator of every view: an arc turning once every 0.9 s, still
// under reduce-motion.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace quillmore {

class Spinner : public QWidget {
    Q_OBJECT

public:
    // `size` points square.
    explicit Spinner(qreal size = 16, QWidget* parent = nullptr);
    bool isTurning() const { return turn_.state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    qreal size_;
    QVariantAnimation turn_;
};

}  // namespace quillmore
