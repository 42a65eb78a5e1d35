// The app's view of its permission to show notifications, for every place that posts one (practice
// reminders, meeting reports) and for the reminder settings, which show it. Notifications are
// unavailable for the whole run when the desktop has no notification service.
#pragma once

#include "platform/Notifications.h"

#include <QObject>

#include <functional>

namespace quillmore {

class NotificationAccess : public QObject {
    Q_OBJECT

public:
    enum class State { unavailable, notDetermined, allowed, denied };

    // Asks `notifications` once whether it is available, and when it is, reads the permission.
    explicit NotificationAccess(Notifications& notifications, QObject* parent = nullptr);

    bool isAvailable() const { return available_; }
    State state() const { return state_; }
    Notifications& notifications() { return notifications_; }

    // Reads the permission again; `state` follows when the answer comes.
    void refresh();
    // Asks for permission to show alerts with sound; then `state` follows the answer and
    // `completion` (when given) gets it. Nothing happens at all while unavailable.
    void request(std::function<void(bool granted)> completion = {});

    static State stateFor(NotificationAuthorization authorization);

signals:
    void stateChanged();

private:
    void setState(State state);

    Notifications& notifications_;
    bool available_;
    State state_;
};

}  // namespace quillmore
