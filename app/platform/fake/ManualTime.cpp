// Manual clock for tests: scheduled calls run only inside advance().
#include "platform/fake/ManualTime.h"

#include <algorithm>

namespace quillmore {

ScheduledWork ManualTime::after(std::chrono::milliseconds delay, QObject* context,
                                std::function<void()> work) {
    auto cancelled = std::make_shared<bool>(false);
    // The due time is absolute: a 200 ms delay asked for at 300 falls due at 500.
    entries_.push_back({elapsedMs_ + delay.count(), nextOrder_++, context, std::move(work), cancelled});
    return ScheduledWork(cancelled);
}

void ManualTime::advance(qint64 ms) {
    const qint64 target = elapsedMs_ + ms;
    for (;;) {
        // Searched afresh each round, since the work just run may have added an earlier entry.
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == entries_.end() || next->due > target) break;
        // Taken out before it runs: its work may call after(), which can reallocate the entries.
        Entry entry = std::move(*next);
        entries_.erase(next);
        // After a negative delay the due time is already past, and the clock must not go back to
        // it.
        elapsedMs_ = std::max(elapsedMs_, entry.due);
        // Cancelled or orphaned entries are dropped here, unrun.
        if (!*entry.cancelled && entry.context) entry.work();
    }
    elapsedMs_ = target;
}

int ManualTime::pendingCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !*e.cancelled && e.context;
    }));
}

int ManualTime::pendingWithin(qint64 ms) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // The bound is inclusive, as in advance().
        return !*e.cancelled && e.context && e.due <= elapsedMs_ + ms;
    }));
}

}  // namespace quillmore
