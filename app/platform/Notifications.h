// The desktop's notifications as the app uses them: ask whether it may show them, post one under
// an identifier (a newer one with the same identifier replaces it), withdraw delivered ones, and
// hear which was clicked.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace quillmore {

enum class NotificationAuthorization {
    notDetermined,  // the user has not been asked
    denied,
    authorized,
    provisional,  // shown quietly until the user decides
};

struct NotificationRequest {
    QString identifier;
    QString title;
    QString body;
    bool sound = false;    // the desktop's default notification sound
    QVariantMap userInfo;  // handed back with a click
};

class Notifications {
public:
    virtual ~Notifications() = default;

    // Whether the desktop has a notification service the app can post to; asked once per run.
    virtual bool isAvailable() = 0;
    // Each completion runs once, on the main thread.
    virtual void authorizationStatus(std::function<void(NotificationAuthorization)> completion) = 0;
    virtual void requestAuthorization(std::function<void(bool granted, std::optional<QString> error)> completion) = 0;
    // `completion` gets the error text when the notification could not be shown.
    virtual void add(const NotificationRequest& request, std::function<void(std::optional<QString> error)> completion) = 0;
    // Takes the delivered notifications with these identifiers off the screen and the list.
    virtual void removeDelivered(const QStringList& identifiers) = 0;

    // A click on a notification of this run: its identifier and user info; on the main thread.
    std::function<void(const QString& identifier, const QVariantMap& userInfo)> onClick;
};

}  // namespace quillmore
