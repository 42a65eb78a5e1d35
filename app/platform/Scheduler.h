// Delayed work on the main thread: a single-shot call after a delay, dropped when its context
// object is gone or when it was cancelled, so a callback never outlives what it touches.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace quillmore {

// Handle of one scheduled call: cancel() keeps it from running; dropping the handle does not.
class ScheduledWork {
public:
    ScheduledWork() = default;
    explicit ScheduledWork(std::shared_ptr<bool> cancelled) : cancelled_(std::move(cancelled)) {}
    void cancel() {
        if (cancelled_) *cancelled_ = true;
    }
    bool isCancelled() const { return cancelled_ && *cancelled_; }

private:
    std::shared_ptr<bool> cancelled_;
};

class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Runs `work` on the main thread once `delay` has passed, unless `context` was destroyed or
    // the returned handle was cancelled first.
    virtual ScheduledWork after(std::chrono::milliseconds delay, QObject* context,
                                std::function<void()> work) = 0;
};

}  // namespace quillmore
