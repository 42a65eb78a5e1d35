// The clock watch is a timer set far in the future with TFD_TIMER_CANCEL_ON_SET: it never
// expires, and reading it fails with ECANCELED once the clock has been set.
#include "platform/linux/SystemTimeChanges.h"

#include <QStringList>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

namespace quillmore {

SystemTimeChanges::SystemTimeChanges(QDBusConnection system, QObject* parent) : QObject(parent) {
    timer_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timer_ >= 0) {
        armClockWatch();
        notifier_ = std::make_unique<QSocketNotifier>(timer_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &SystemTimeChanges::clockWatchFired);
    }
    if (system.isConnected())
        system.connect("org.freedesktop.timedate1", "/org/freedesktop/timedate1", "org.freedesktop.DBus.Properties",
                       "PropertiesChanged", this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

SystemTimeChanges::~SystemTimeChanges() {
    notifier_.reset();
    if (timer_ >= 0) close(timer_);
}

void SystemTimeChanges::armClockWatch() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    itimerspec far{};
    far.it_value.tv_sec = now.tv_sec + 100L * 365 * 24 * 3600;
    timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr);
}

void SystemTimeChanges::clockWatchFired() {
    std::uint64_t expirations = 0;
    const ssize_t got = read(timer_, &expirations, sizeof expirations);
    if (got >= 0 || errno != ECANCELED) return;
    armClockWatch();
    if (onClockChange) onClockChange();
}

void SystemTimeChanges::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                          const QStringList& invalidated) {
    if (interface != "org.freedesktop.timedate1") return;
    if (!changed.contains("Timezone") && !invalidated.contains("Timezone")) return;
    // The C library reads the zone again when asked, so times made from now on are in the new one.
    tzset();
    if (onTimeZoneChange) onTimeZoneChange();
}

}  // namespace quillmore
