// Each tick schedules the next before it runs, so a tick that stops or restarts the timer wins;
// it runs a copy of the work, which a restart may replace meanwhile.
#include "base/RepeatingTimer.h"

namespace quillmore {

void RepeatingTimer::start(std::chrono::milliseconds interval, QObject* context, std::function<void()> tick) {
    stop();
    interval_ = interval;
    context_ = context;
    tick_ = std::move(tick);
    active_ = true;
    scheduleNext();
}

void RepeatingTimer::stop() {
    next_.cancel();
    active_ = false;
}

void RepeatingTimer::scheduleNext() {
    next_ = scheduler_.after(interval_, context_, [this] {
        scheduleNext();
        const auto tick = tick_;
        tick();
    });
}

}  // namespace quillmore
