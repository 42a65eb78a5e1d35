// Single-shot Qt timers bound to their context object.
#include "platform/linux/SystemTime.h"

#include <QTimer>

#include <time.h>

namespace quillmore {

quint64 SystemClock::hostTicks() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<quint64>(now.tv_sec) * 1'000'000'000ULL + static_cast<quint64>(now.tv_nsec);
}

ScheduledWork TimerScheduler::after(std::chrono::milliseconds delay, QObject* context,
                                    std::function<void()> work) {
    auto cancelled = std::make_shared<bool>(false);
    // Precise: Qt makes a timer of two seconds or more coarse, which may fire up to 5 % early, and
    // a line's playback would stop before its end.
    QTimer::singleShot(delay, Qt::PreciseTimer, context, [cancelled, work = std::move(work)] {
        if (!*cancelled) work();
    });
    return ScheduledWork(cancelled);
}

}  // namespace quillmore
