// Signals are matched by interface and member from any sender, since screen savers publish under
// several object paths; logind's Lock is taken only for this process's own session.
#include "platform/linux/DBusSessionEvents.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <unistd.h>

namespace quillmore {

DBusSessionEvents::DBusSessionEvents(QDBusConnection system, QDBusConnection session, QObject* parent)
    : QObject(parent) {
    const QString login1 = QStringLiteral("org.freedesktop.login1");
    if (system.isConnected()) {
        system.connect(login1, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", this,
                       SLOT(prepareForSleep(bool)));
        QDBusMessage find = QDBusMessage::createMethodCall(login1, "/org/freedesktop/login1",
                                                           "org.freedesktop.login1.Manager", "GetSessionByPID");
        find << quint32(getpid());
        auto* watcher = new QDBusPendingCallWatcher(system.asyncCall(find), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, system, login1](QDBusPendingCallWatcher* w) {
            QDBusPendingReply<QDBusObjectPath> own = *w;
            w->deleteLater();
            if (own.isError()) return;  // not in a logind session: the screen saver still tells
            QDBusConnection(system).connect(login1, own.value().path(), "org.freedesktop.login1.Session", "Lock",
                                            this, SLOT(sessionLock()));
        });
    }
    if (session.isConnected()) {
        for (const char* saver : {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"})
            session.connect(QString(), QString(), saver, "ActiveChanged", this, SLOT(screenSaverActive(bool)));
    }
}

void DBusSessionEvents::prepareForSleep(bool start) {
    const auto& callback = start ? onWillSleep : onDidWake;
    if (callback) callback();
}

void DBusSessionEvents::screenSaverActive(bool active) {
    if (active && onScreenLocked) onScreenLocked();
}

void DBusSessionEvents::sessionLock() {
    if (onScreenLocked) onScreenLocked();
}

}  // namespace quillmore
