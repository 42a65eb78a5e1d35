// Periodic work on the main thread over the app's scheduler: a tick every interval until stopped
// or until its context object is gone. Restarting replaces the running ticks.
#pragma once

#include "platform/Scheduler.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace quillmore {

class RepeatingTimer {
public:
    explicit RepeatingTimer(Scheduler& scheduler) : scheduler_(scheduler) {}
    ~RepeatingTimer() { stop(); }
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    void start(std::chrono::milliseconds interval, QObject* context, std::function<void()> tick);
    void stop();
    bool isActive() const { return active_; }

private:
    void scheduleNext();

    Scheduler& scheduler_;
    std::chrono::milliseconds interval_{0};
    QObject* context_ = nullptr;
    std::function<void()> tick_;
    ScheduledWork next_;
    bool active_ = false;
};

}  // namespace quillmore
