// Single-shot Qt timers bound to their context object.
#include "platform/linux/SystemTime.h"

#include <QTimer>

namespace quillmore {

ScheduledWork TimerScheduler::after(std::chrono::milliseconds delay, QObject* context,
                                    std::function<void()> work) {
    auto cancelled = std::make_shared<bool>(false);
    QTimer::singleShot(delay, context, [cancelled, work = std::move(work)] {
        if (!*cancelled) work();
    });
    return ScheduledWork(cancelled);
}

}  // namespace quillmore
