// A private D-Bus daemon for one test, and connections to it. Its configuration has no service
// folders, so no service installed on the machine joins it; the caller requires ready().
#pragma once

#include "EngineHarness.h"
#include "Requirements.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

namespace quillmore::testing {

class PrivateBus {
public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) return;
        daemon_.start(daemon, {"--config-file=" PRIVATE_BUS_CONFIG, "--nofork", "--print-address=1"});
        if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        daemon_.terminate();
        daemon_.waitForFinished(3000);
    }
    bool ready() const { return !address_.isEmpty(); }
    const QString& address() const { return address_; }

    // A new connection of its own, as another program would have.
    QDBusConnection connect() {
        const QString name = "private-bus-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

    bool waitForName(QDBusConnection& bus, const QString& name) {
        return waitUntil([&] { return bus.interface()->isServiceRegistered(name).value(); });
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

}  // namespace quillmore::testing
