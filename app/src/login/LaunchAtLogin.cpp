// The first-launch mark is stored before the service is called, so a failure is not repeated.
#include "login/LaunchAtLogin.h"

#include "base/Log.h"
#include "preferences/Settings.h"

namespace quillmore {

LaunchAtLogin::LaunchAtLogin(LoginItemService& service, Settings& settings, QObject* parent)
    : QObject(parent), service_(service), settings_(settings) {
    refresh();
}

bool LaunchAtLogin::isOn() const {
    return status_ == LoginItemStatus::enabled || status_ == LoginItemStatus::requiresApproval;
}

void LaunchAtLogin::refresh() {
    const LoginItemStatus now = service_.status();
    if (now == status_) return;
    status_ = now;
    emit changed();
}

void LaunchAtLogin::set(bool on) {
    const LoginItemStatus before = service_.status();
    std::optional<QString> failure;
    if (on && before != LoginItemStatus::enabled) failure = service_.registerApp();
    if (!on && before != LoginItemStatus::notRegistered) failure = service_.unregisterApp();
    const QString which = on ? "on" : "off";
    if (failure) {
        error_ = failure;
        Log::info("launch at login " + which + " failed: " + *failure);
    } else {
        error_.reset();
        Log::info(QString("launch at login %1 (status %2)").arg(which).arg(int(service_.status())));
    }
    emit changed();
    refresh();
}

void LaunchAtLogin::applyDefault() {
    if (settings_.launchAtLoginDefaulted()) {
        refresh();
        return;
    }
    settings_.setLaunchAtLoginDefaulted(true);
    set(true);
}

}  // namespace quillmore
