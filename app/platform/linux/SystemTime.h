// The real clock and the Qt timer scheduler of the running app.
#pragma once

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QElapsedTimer>

namespace quillmore {

class SystemClock final : public Clock {
public:
    SystemClock() { steady_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 steadyMs() const override { return steady_.elapsed(); }
    quint64 hostTicks() const override;

private:
    QElapsedTimer steady_;
};

class TimerScheduler final : public Scheduler {
public:
    ScheduledWork after(std::chrono::milliseconds delay, QObject* context,
                        std::function<void()> work) override;
};

}  // namespace quillmore
