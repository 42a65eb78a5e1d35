// Notifications through the desktop's notification server (org.freedesktop.Notifications on the
// session bus). The server has no permission of its own to ask for: where it runs, the app may
// post. Identifiers are the app's; the server's numbers are kept per identifier so that a newer
// notification replaces its predecessor and delivered ones can be withdrawn.
#pragma once

#include "platform/Notifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace quillmore {

class DBusNotifications final : public QObject, public Notifications {
    Q_OBJECT

public:
    explicit DBusNotifications(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    bool isAvailable() override;
    void authorizationStatus(std::function<void(NotificationAuthorization)> completion) override;
    void requestAuthorization(std::function<void(bool granted, std::optional<QString> error)> completion) override;
    void add(const NotificationRequest& request, std::function<void(std::optional<QString> error)> completion) override;
    void removeDelivered(const QStringList& identifiers) override;

    // The body as the server should get it: escaped when the server reads markup in bodies.
    static QString bodyText(const QString& body, bool serverReadsMarkup);

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    struct Delivered {
        uint id = 0;
        QVariantMap userInfo;
    };

    void send(const NotificationRequest& request, std::function<void(std::optional<QString> error)> completion);

    QDBusConnection bus_;
    std::optional<bool> available_;
    bool readsMarkup_ = true;  // until the server's capabilities say otherwise
    // While the server has not yet told its capabilities, notifications wait for them: a body
    // sent before would be escaped for a server that shows it as it is.
    bool askingCapabilities_ = false;
    std::vector<std::function<void()>> waiting_;
    QHash<QString, Delivered> delivered_;
};

}  // namespace quillmore
