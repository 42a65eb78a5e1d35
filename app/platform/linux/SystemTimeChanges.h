// Time changes on Linux: a timer on the real-time clock that the kernel cancels whenever the
// clock is set, and the time-date service's announcement of a new time zone (system bus).
#pragma once

#include "platform/TimeChanges.h"

#include <QDBusConnection>
#include <QObject>
#include <QSocketNotifier>
#include <QVariantMap>

#include <memory>

namespace quillmore {

class SystemTimeChanges final : public QObject, public TimeChanges {
    Q_OBJECT

public:
    explicit SystemTimeChanges(QDBusConnection system = QDBusConnection::systemBus(), QObject* parent = nullptr);
    ~SystemTimeChanges() override;

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void armClockWatch();
    void clockWatchFired();

    int timer_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quillmore
