// The app's icon in the desktop's system tray: an image with a tool tip, and clicks on it.
// Trays give every icon a small square, so whatever the app shows beside its icon elsewhere is
// folded into the image and the tool tip.
#pragma once

#include <QIcon>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class StatusItem {
public:
    virtual ~StatusItem() = default;
    // Puts the icon into the tray (once a tray host is there) with this tool tip.
    virtual void show(const QIcon& icon, const QString& toolTip) = 0;
    // Whether a tray host shows the icon now; without one the item waits for a tray to start.
    virtual bool isTrayAvailable() const = 0;
    // Where the icon is on screen, when the tray tells.
    virtual std::optional<QRect> geometry() const = 0;

    // A click on the icon, with any button; on the main thread.
    std::function<void()> onActivate;
};

}  // namespace quillmore
