// The status item as a system-tray icon (QSystemTrayIcon: StatusNotifierItem where the desktop
// has a watcher for it, else the X11 tray protocol).
#pragma once

#include "platform/StatusItem.h"

#include <QObject>
#include <QSystemTrayIcon>

namespace quillmore {

class TrayStatusItem final : public QObject, public StatusItem {
    Q_OBJECT

public:
    explicit TrayStatusItem(QObject* parent = nullptr);

    void show(const QIcon& icon, const QString& toolTip) override;
    bool isTrayAvailable() const override;
    std::optional<QRect> geometry() const override;

private:
    QSystemTrayIcon tray_;
};

}  // namespace quillmore
