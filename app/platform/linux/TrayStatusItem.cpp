// Every click reason counts as a click: the app opens or closes its panel on either button, and a
// second press arrives as a double click.
#include "platform/linux/TrayStatusItem.h"

namespace quillmore {

TrayStatusItem::TrayStatusItem(QObject* parent) : QObject(parent) {
    connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason) {
        if (onActivate) onActivate();
    });
}

void TrayStatusItem::show(const QIcon& icon, const QString& toolTip) {
    tray_.setIcon(icon);
    if (tray_.toolTip() != toolTip) tray_.setToolTip(toolTip);
    // Shown once; Qt puts the icon into a tray that starts later by itself.
    if (!tray_.isVisible()) tray_.show();
}

bool TrayStatusItem::isTrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

std::optional<QRect> TrayStatusItem::geometry() const {
    const QRect rect = tray_.geometry();
    if (!rect.isValid() || rect.isEmpty()) return std::nullopt;
    return rect;
}

}  // namespace quillmore
