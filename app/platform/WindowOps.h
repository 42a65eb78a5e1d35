// What the first-run setup needs of the window system for its window: floating it above other
// applications' windows, where the pointer is, the screens' usable areas, and bringing it forward.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace quillmore {

// One screen: its whole area and the part that panels and docks leave free, in the top-left
// coordinates of the desktop.
struct ScreenArea {
    QRect frame;
    QRect available;
    bool operator==(const ScreenArea&) const = default;
};

class WindowOps {
public:
    virtual ~WindowOps() = default;
    // Keeps `window` above the windows of other applications, or lets it be stacked normally.
    virtual void setFloating(QWidget* window, bool floating) = 0;
    virtual QPoint pointer() = 0;
    // In the system's order; the first is the main screen. Empty without a screen.
    virtual QList<ScreenArea> screens() = 0;
    virtual void raise(QWidget* window) = 0;
    virtual void activate(QWidget* window) = 0;
};

}  // namespace quillmore
