// Calls go out asynchronously; a click is the server's "default" action on one of our numbers.
#include "platform/linux/DBusNotifications.h"

#include "platform/AppIdentity.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#include <utility>

namespace quillmore {
namespace {

// Used as the bus name here and in isAvailable(); the interface below has the same text but is a
// separate D-Bus concept.
const QString kNotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kNotificationsInterface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath, kNotificationsInterface, method);
}

}  // namespace

// The slots are named by signature, so their parameter types have to follow the D-Bus signals: a
// number and a string for ActionInvoked, two numbers for NotificationClosed.
DBusNotifications::DBusNotifications(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
    bus_.connect(kNotificationsService, kNotificationsPath, kNotificationsInterface, "ActionInvoked", this,
                 SLOT(actionInvoked(uint, QString)));
    bus_.connect(kNotificationsService, kNotificationsPath, kNotificationsInterface, "NotificationClosed", this,
                 SLOT(notificationClosed(uint, uint)));
}

// The first answer is kept in available_ for the life of the object. Only a positive answer sends
// GetCapabilities, so that question goes out at most once.
bool DBusNotifications::isAvailable() {
    if (available_) return *available_;
    QDBusConnectionInterface* daemon = bus_.isConnected() ? bus_.interface() : nullptr;
    bool there = false;
    if (daemon) {
        // A failed query yields false here and an empty list below, so a bus error counts as no
        // server.
        there = daemon->isServiceRegistered(kNotificationsService).value();
        // A server that is not running still counts when D-Bus can start it on the first call.
        if (!there) there = daemon->activatableServiceNames().value().contains(kNotificationsService);
    }
    available_ = there;
    if (there) {
        // Raised before control returns to the event loop, so an add() made before the reply is
        // queued in waiting_.
        askingCapabilities_ = true;
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call("GetCapabilities")), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
            QDBusPendingReply<QStringList> reply = *w;
            // On an error readsMarkup_ keeps its initial true, and bodies go out escaped.
            if (!reply.isError()) readsMarkup_ = reply.value().contains("body-markup");
            w->deleteLater();
            askingCapabilities_ = false;
            // The flag is already down and the list emptied before the first waiting request runs;
            // they go out in the order they were added.
            for (const auto& sendNow : std::exchange(waiting_, {})) sendNow();
        });
    }
    return there;
}

void DBusNotifications::authorizationStatus(std::function<void(NotificationAuthorization)> completion) {
    const auto status = isAvailable() ? NotificationAuthorization::authorized : NotificationAuthorization::denied;
    // The zero timer makes the completion run from the event loop, after this method has returned.
    // With this object as context, it is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [completion = std::move(completion), status] { completion(status); });
}

void DBusNotifications::requestAuthorization(std::function<void(bool, std::optional<QString>)> completion) {
    const bool granted = isAvailable();
    QTimer::singleShot(0, this, [completion = std::move(completion), granted] { completion(granted, std::nullopt); });
}

QString DBusNotifications::bodyText(const QString& body, bool serverReadsMarkup) {
    // For a server that reads markup, "a < b" becomes "a &lt; b"; any other server would show the
    // escape literally, so it gets the body unchanged.
    return serverReadsMarkup ? body.toHtmlEscaped() : body;
}

void DBusNotifications::add(const NotificationRequest& request, std::function<void(std::optional<QString>)> completion) {
    if (askingCapabilities_) {
        // The request is captured by copy, because the caller's reference may be gone by the time
        // the reply arrives.
        waiting_.push_back([this, request, completion = std::move(completion)] { send(request, completion); });
        return;
    }
    send(request, std::move(completion));
}

void DBusNotifications::send(const NotificationRequest& request, std::function<void(std::optional<QString>)> completion) {
    // An identifier without an entry gives a default Delivered, whose id 0 asks the server for a
    // new notification instead of a replacement.
    const uint replaces = delivered_.value(request.identifier).id;
    QVariantMap hints{{"desktop-entry", appIdentifier}};
    if (request.sound) hints.insert("sound-name", QStringLiteral("message-new-instant"));
    QDBusMessage notify = call("Notify");
    // Order and integer types must match the signature of Notify. Actions are pairs of key and
    // label, and the key "default" is the one actionInvoked() accepts. The final -1 leaves the
    // expiry time to the server.
    notify << QStringLiteral("Quillmore") << replaces << QString() << request.title
           << bodyText(request.body, readsMarkup_) << QStringList{"default", "Open"} << hints << qint32(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, identifier = request.identifier, userInfo = request.userInfo,
             completion = std::move(completion)](QDBusPendingCallWatcher* w) {
                QDBusPendingReply<uint> reply = *w;
                w->deleteLater();
                if (reply.isError()) {
                    // delivered_ stays as it was, so an earlier notification under this identifier
                    // can still be replaced or withdrawn.
                    if (completion) completion(reply.error().message());
                    return;
                }
                // The number is known only from the reply, so the entry is made here; it
                // overwrites the identifier's previous one.
                delivered_.insert(identifier, Delivered{reply.value(), userInfo});
                if (completion) completion(std::nullopt);
            });
}

// Identifiers without an entry are skipped. The entry goes at once, so the later
// NotificationClosed for that number finds nothing to erase.
void DBusNotifications::removeDelivered(const QStringList& identifiers) {
    for (const QString& identifier : identifiers) {
        const auto it = delivered_.find(identifier);
        if (it == delivered_.end()) continue;
        QDBusMessage close = call("CloseNotification");
        close << it->id;
        bus_.asyncCall(close);
        delivered_.erase(it);
    }
}

void DBusNotifications::actionInvoked(uint id, const QString& action) {
    if (action != "default") return;
    // The table is keyed by identifier, so the server's number has to be searched for; a number
    // not found here is ignored.
    for (auto it = delivered_.begin(); it != delivered_.end(); ++it) {
        if (it->id != id) continue;
        // Copies, because onClick may call back into removeDelivered() and erase this entry. The
        // iterator is not used again afterwards.
        const QString identifier = it.key();
        const QVariantMap userInfo = it->userInfo;
        if (onClick) onClick(identifier, userInfo);
        return;
    }
}

// The reason is ignored: however the notification ended, its number must not be used as a
// replacement target again. Returning right after the erase avoids advancing an invalid iterator.
void DBusNotifications::notificationClosed(uint id, uint) {
    for (auto it = delivered_.begin(); it != delivered_.end(); ++it) {
        if (it->id == id) {
            delivered_.erase(it);
            return;
        }
    }
}

}  // namespace quillmore
