// The live card's status dot: mint with a ring that grows and fades every 1.4 seconds while any
// connection is open (a still ring with reduce-motion), soft ink without a ring otherwise.
#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace quillmore {

class LiveDot : public QWidget {
    Q_OBJECT

public:
    explicit LiveDot(bool active, QWidget* parent = nullptr);
    void setActive(bool active);
    bool isActive() const { return active_; }
    bool isPulsing() const { return pulse_.state() == QAbstractAnimation::Running; }
    // The ring as drawn now: its scale about the dot's centre and its opacity.
    qreal ringScale() const;
    qreal ringOpacity() const;
    QSize sizeHint() const override { return {kFrame, kFrame}; }

    static constexpr int kDot = 9;
    static constexpr int kFrame = 22;  // room for the ring at its largest

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    bool active_;
    QVariantAnimation pulse_;
};

}  // namespace quillmore
