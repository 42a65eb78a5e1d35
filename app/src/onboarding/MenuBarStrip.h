// A drawn miniature of the desktop's top panel with the app's icon in its tray, and an arrow
// that bobs under the icon to point at it: live while shown (standing still with reduced
// motion), or frozen at a given time.
#pragma once

#include <QTimer>
#include <QWidget>

#include <optional>

namespace quillmore {

class MenuBarStrip : public QWidget {
    Q_OBJECT

public:
    // `at`: seconds since 1 January 2001 00:00 UTC at which the arrow is drawn frozen.
    explicit MenuBarStrip(std::optional<double> at, QWidget* parent = nullptr);
    // Points below the icon's bottom edge at time `t`: 26 + 4 sin 4t.
    static qreal bobOffset(double t);
    // The time the arrow is drawn at now.
    double shownTime() const;
    bool isAnimating() const { return frames_.isActive(); }
    QSize sizeHint() const override { return {400, 32 + 3 + 30}; }
    // The icon's frame in this widget.
    QRectF iconFrame() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    std::optional<double> at_;
    QTimer frames_;
};

}  // namespace quillmore
