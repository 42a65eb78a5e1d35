// The name is asked for without queueing or replacement, so exactly one copy holds it; the object
// is exported before the name is taken, so a later launch never finds the name without it.
#include "platform/linux/DBusAppInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>

#include <unistd.h>

namespace quillmore {
namespace {

constexpr int kShowTimeoutMs = 3000;

}  // namespace

DBusAppInstance::DBusAppInstance(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {}

DBusAppInstance::~DBusAppInstance() {
    if (claimed_) bus_.unregisterObject(path);
}

AppInstance::Claim DBusAppInstance::claim() {
    if (claimed_) return Claim::claimed;
    if (!bus_.isConnected() || !bus_.interface()) return Claim::unavailable;
    if (!bus_.registerObject(path, this, QDBusConnection::ExportScriptableSlots)) return Claim::unavailable;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus_.interface()->registerService(
        service, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        claimed_ = true;
        return Claim::claimed;
    }
    bus_.unregisterObject(path);
    return reply.isValid() ? Claim::runningElsewhere : Claim::unavailable;
}

bool DBusAppInstance::showRunning() {
    const QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, "ShowPanel");
    return bus_.call(call, QDBus::BlockWithGui, kShowTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void DBusAppInstance::ShowPanel() {
    const QDBusReply<uint> caller = connection().interface()->serviceUid(message().service());
    if (!caller.isValid() || caller.value() != getuid()) {
        sendErrorReply(QDBusError::AccessDenied, "Only programs of the same user may show the panel.");
        return;
    }
    if (onShowPanel) onShowPanel();
}

}  // namespace quillmore
