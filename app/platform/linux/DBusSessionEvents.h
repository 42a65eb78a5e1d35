// Session events from the desktop's services over D-Bus: sleep and wake from logind's
// PrepareForSleep (system bus); a locked screen from logind's Lock of this session and from the
// screen saver's ActiveChanged (org.freedesktop.ScreenSaver, org.gnome.ScreenSaver; session bus).
#pragma once

#include "platform/SessionEvents.h"

#include <QDBusConnection>
#include <QObject>

namespace quillmore {

class DBusSessionEvents final : public QObject, public SessionEvents {
    Q_OBJECT

public:
    DBusSessionEvents(QDBusConnection system = QDBusConnection::systemBus(),
                      QDBusConnection session = QDBusConnection::sessionBus(), QObject* parent = nullptr);

private slots:
    void prepareForSleep(bool start);
    void screenSaverActive(bool active);
    void sessionLock();
};

}  // namespace quillmore
