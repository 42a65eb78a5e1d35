// A clock and scheduler that move only when a test advances them.
#pragma once

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QPointer>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace quillmore {

class ManualTime final : public Clock, public Scheduler {
public:
    explicit ManualTime(QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000))
        : wallStart_(std::move(start)) {}

    QDateTime now() const override {
        const QDateTime at = wallStart_.addMSecs(elapsedMs_);
        return zone_ ? at.toTimeZone(*zone_) : at;
    }
    // From now on the wall clock reads in `zone` (the user moved to another time zone).
    void setTimeZone(const QTimeZone& zone) { zone_ = zone; }
    // Sets the wall clock to another time without moving the steady clock or running anything.
    void setWallClock(const QDateTime& at) { wallStart_ = at.addMSecs(-elapsedMs_); }
    qint64 steadyMs() const override { return elapsedMs_; }
    // The steady clock in nanoseconds.
    quint64 hostTicks() const override { return static_cast<quint64>(elapsedMs_) * 1'000'000ULL; }

    ScheduledWork after(std::chrono::milliseconds delay, QObject* context,
                        std::function<void()> work) override;

    // Moves time on by `ms`, running every call that falls due, in due order (ties in the order
    // they were scheduled); calls scheduled while advancing run too when they fall due.
    void advance(qint64 ms);
    // Scheduled calls not yet run nor cancelled nor orphaned.
    int pendingCount() const;
    // Of those, the ones that fall due within `ms` from now.
    int pendingWithin(qint64 ms) const;

private:
    struct Entry {
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> work;
        std::shared_ptr<bool> cancelled;
    };
    QDateTime wallStart_;
    std::optional<QTimeZone> zone_;
    qint64 elapsedMs_ = 0;
    quint64 nextOrder_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace quillmore
