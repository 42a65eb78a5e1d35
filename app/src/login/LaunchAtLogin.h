// Opening the app at login: the one object that talks to the login-item service, switches it on
// once at the first launch, and that the settings section and the first-run checkbox observe.
#pragma once

#include "platform/LoginItem.h"

#include <QObject>
#include <QString>

#include <optional>

namespace quillmore {

class Settings;

class LaunchAtLogin : public QObject {
    Q_OBJECT

public:
    LaunchAtLogin(LoginItemService& service, Settings& settings, QObject* parent = nullptr);

    LoginItemStatus status() const { return status_; }
    // The reason the last change failed; cleared by the next change that succeeds.
    const std::optional<QString>& error() const { return error_; }
    // On while registered, also while the desktop still waits for the user's consent.
    bool isOn() const;

    // Reads the service's status; observers hear only real changes.
    void refresh();
    // Registers or unregisters the app, logging the outcome.
    void set(bool on);
    // At every launch: at the first one switches the login item on, later only refreshes.
    void applyDefault();

signals:
    void changed();

private:
    LoginItemService& service_;
    Settings& settings_;
    LoginItemStatus status_ = LoginItemStatus::notRegistered;
    std::optional<QString> error_;
};

}  // namespace quillmore
