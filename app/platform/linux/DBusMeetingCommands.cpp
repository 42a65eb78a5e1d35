// The session bus admits only the user's own programs, and the caller's user is checked again on
// every call, so a bus opened to others cannot steer recordings.
#include "platform/linux/DBusMeetingCommands.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

#include <unistd.h>

namespace quillmore {

DBusMeetingCommands::DBusMeetingCommands(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

DBusMeetingCommands::~DBusMeetingCommands() {
    if (!listening_) return;
    bus_.unregisterObject(path);
    bus_.unregisterService(service);
}

bool DBusMeetingCommands::listen() {
    if (listening_) return true;
    if (!bus_.isConnected()) return false;
    if (!bus_.registerObject(path, this, QDBusConnection::ExportScriptableSlots)) return false;
    if (!bus_.registerService(service)) {
        bus_.unregisterObject(path);
        return false;
    }
    listening_ = true;
    return true;
}

void DBusMeetingCommands::Meeting(const QString& command) {
    const QDBusReply<uint> caller = connection().interface()->serviceUid(message().service());
    if (!caller.isValid() || caller.value() != getuid()) {
        sendErrorReply(QDBusError::AccessDenied, "Only programs of the same user may send meeting commands.");
        return;
    }
    if (!onCommand) {
        sendErrorReply(QDBusError::InvalidArgs, "Unknown meeting command: " + command);
        return;
    }
    if (const auto refusal = onCommand(command)) sendErrorReply(QDBusError::InvalidArgs, *refusal);
}

}  // namespace quillmore
