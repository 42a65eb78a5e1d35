// Answers from the notification service arrive on the main thread; the state changes only there.
#include "base/NotificationAccess.h"

#include "base/Log.h"

#include <QPointer>

namespace quillmore {

// state_ is initialised from available_, so available_ must stay declared before it.
NotificationAccess::NotificationAccess(Notifications& notifications, QObject* parent)
    : QObject(parent), notifications_(notifications), available_(notifications.isAvailable()),
      state_(available_ ? State::notDetermined : State::unavailable) {
    refresh();
}

NotificationAccess::State NotificationAccess::stateFor(NotificationAuthorization authorization) {
    switch (authorization) {
        case NotificationAuthorization::notDetermined: return State::notDetermined;
        // Provisional permission counts as allowed.
        case NotificationAuthorization::authorized:
        case NotificationAuthorization::provisional: return State::allowed;
        case NotificationAuthorization::denied: return State::denied;
    }
    // Reached only by a value outside the enumerators, which is treated as a refusal.
    return State::denied;
}

void NotificationAccess::refresh() {
    if (!available_) return;
    // The answer may come after this object is gone; the guarded pointer then turns it into
    // nothing.
    QPointer<NotificationAccess> self(this);
    notifications_.authorizationStatus([self](NotificationAuthorization authorization) {
        if (self) self->setState(stateFor(authorization));
    });
}

void NotificationAccess::request(std::function<void(bool)> completion) {
    if (!available_) return;
    QPointer<NotificationAccess> self(this);
    notifications_.requestAuthorization(
        [self, completion = std::move(completion)](bool granted, std::optional<QString> error) {
            // Logged before the check on self, so an error is recorded even when the object has
            // gone; the completion is then not called.
            if (error) Log::info("notification permission: " + *error);
            if (!self) return;
            // The state changes first, so the completion already sees the new state().
            self->setState(granted ? State::allowed : State::denied);
            if (completion) completion(granted);
        });
}

void NotificationAccess::setState(State state) {
    // An unchanged answer emits no signal, so repeated refreshes stay silent.
    if (state_ == state) return;
    state_ = state;
    emit stateChanged();
}

}  // namespace quillmore
