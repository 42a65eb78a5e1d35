// A notification centre in memory: answers from its fields at once and keeps what was posted.
#pragma once

#include "platform/Notifications.h"

#include <QList>

namespace quillmore {

// Runs each completion before the call returns, so a test sees the outcome without an event loop.
// Requests move the authorization, while add() and removeDelivered() edit the delivered list that
// click() searches.
class FakeNotifications final : public Notifications {
public:
    bool available = true;
    NotificationAuthorization authorization = NotificationAuthorization::notDetermined;
    // What the user answers when asked; the authorization follows the answer.
    bool grants = true;
    std::optional<QString> requestError;
    std::optional<QString> addError;

    QList<NotificationRequest> delivered;  // newest last; one per identifier
    QStringList removed;
    int requests = 0;

    bool isAvailable() override { return available; }
    void authorizationStatus(std::function<void(NotificationAuthorization)> completion) override {
        completion(authorization);
    }
    void requestAuthorization(std::function<void(bool, std::optional<QString>)> completion) override {
        ++requests;
        // Only an undecided authorization takes the answer from `grants`; once it is denied, a
        // later request reports false even if `grants` is true.
        if (authorization == NotificationAuthorization::notDetermined)
            authorization = grants ? NotificationAuthorization::authorized : NotificationAuthorization::denied;
        // Provisional counts as granted, and `requestError` is passed along without changing that
        // result.
        completion(authorization == NotificationAuthorization::authorized ||
                       authorization == NotificationAuthorization::provisional,
                   requestError);
    }
    void add(const NotificationRequest& request, std::function<void(std::optional<QString>)> completion) override {
        if (!addError) {
            // Withdrawing first keeps one entry per identifier and moves a reposted one to the
            // end; it isn't recorded in `removed`. With `addError` set, the list stays as it was.
            withdraw(request.identifier);
            delivered.append(request);
        }
        if (completion) completion(addError);
    }
    void removeDelivered(const QStringList& identifiers) override {
        for (const QString& id : identifiers) {
            // Recorded even when nothing with that identifier was delivered.
            removed.append(id);
            withdraw(id);
        }
    }
    void click(const QString& identifier) {
        for (const NotificationRequest& r : delivered)
            if (r.identifier == identifier && onClick) onClick(r.identifier, r.userInfo);
    }

private:
    void withdraw(const QString& identifier) {
        delivered.removeIf([&](const NotificationRequest& r) { return r.identifier == identifier; });
    }
};

}  // namespace quillmore
