// A private desktop with the accessibility bus for one test: a virtual X server, a session bus,
// the AT-SPI bus launcher with accessibility switched on, and other applications started on it.
// The test's own process is pointed at both (DISPLAY, DBUS_SESSION_BUS_ADDRESS), so it must be
// made before anything in the process opens the session bus.
#pragma once

#include "EngineHarness.h"
#include "VirtualDisplay.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace quillmore::testing {

class AccessibilityDesktop {
public:
    AccessibilityDesktop() {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        const QString launcher = "/usr/libexec/at-spi-bus-launcher";
        if (server_.name().isEmpty() || daemon.isEmpty() || !QFile::exists(launcher)) return;
        display_ = server_.name();

        bus_.start(daemon, {"--session", "--nofork", "--print-address=1"});
        if (!bus_.waitForStarted() || !bus_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        qputenv("DISPLAY", display_.toUtf8());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());

        launcher_.setProcessEnvironment(environment());
        launcher_.start(launcher, {"--launch-immediately"});
        if (!launcher_.waitForStarted()) return;
        QDBusConnection session = QDBusConnection::sessionBus();
        if (!waitUntil([&] { return session.interface()->isServiceRegistered("org.a11y.Bus").value(); }, 10000))
            return;
        QDBusMessage set = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                          "org.freedesktop.DBus.Properties", "Set");
        set.setArguments({"org.a11y.Status", "IsEnabled", QVariant::fromValue(QDBusVariant(true))});
        ready_ = session.call(set).type() == QDBusMessage::ReplyMessage;
    }

    ~AccessibilityDesktop() {
        for (auto& program : programs_) stop(*program);
        stop(launcher_);
        stop(bus_);
    }

    bool ready() const { return ready_; }
    const QString& display() const { return display_; }
    // The bus launcher's process, which answers for org.a11y.Bus.
    qint64 launcherProcessId() const { return launcher_.processId(); }

    // Starts a program on this desktop; its process id, 0 when it did not start.
    qint64 launch(const QString& program, const QStringList& arguments, const QStringList& variables = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = environment();
        for (const QString& variable : variables) env.insert(variable.section('=', 0, 0), variable.section('=', 1));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(program, arguments);
        if (!process->waitForStarted()) return 0;
        const qint64 pid = process->processId();
        programs_.push_back(std::move(process));
        return pid;
    }

    // Runs a program on this desktop to its end; what it printed, none when it failed.
    std::optional<QString> run(const QString& program, const QStringList& arguments, int timeoutMs = 15000) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private:
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        env.remove("QT_QPA_PLATFORM");
        env.remove("NO_AT_BRIDGE");
        return env;
    }
    static void stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(1000);
        }
    }

    VirtualDisplay server_;
    QProcess bus_;
    QProcess launcher_;
    std::vector<std::unique_ptr<QProcess>> programs_;
    QString display_;
    QString address_;
    bool ready_ = false;
};

}  // namespace quillmore::testing
