// Practice reminders and the due badge: at most one practice reminder and one evening streak
// nudge a calendar day, each at the time of day the user chose and only when something is due;
// the badge on the tray icon while items are due; and the routing of clicks on every notification
// the app posts (a reminder opens practice, a meeting report's notice opens that meeting).
#pragma once

#include "base/RepeatingTimer.h"
#include "engine/Models.h"
#include "platform/Notifications.h"
#include "platform/Scheduler.h"
#include "reminders/DueBadge.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmore {

class Clock;
class NotificationAccess;
class Settings;
class StatusButton;
class TimeChanges;

class Reminders : public QObject {
    Q_OBJECT

public:
    enum class Kind { practice, streak };
    static inline const QList<Kind> allKinds{Kind::practice, Kind::streak};
    static QString rawValue(Kind kind);
    // "quillmore.reminder.<kind>": one notification of each kind at most, a newer one replacing it.
    static QString identifier(Kind kind);

    // Asks the engine for the practice status (the "status" request with the time zone's
    // offset); the answer is none when the request failed.
    using StatusRequest = std::function<void(std::function<void(std::optional<PracticeStatus>)>)>;

    struct Services {
        Settings& settings;
        Clock& clock;
        Scheduler& scheduler;
        NotificationAccess& access;
        TimeChanges& timeChanges;
    };

    Reminders(StatusRequest status, Services services, QObject* parent = nullptr);

    // Attaches the badge to the tray icon (when there is one), takes the notification clicks,
    // watches the reminder settings and the clock, and asks for the status 8 seconds from now.
    void start(StatusButton* statusButton);
    // Shows the due count on the badge; a count of 0 takes delivered reminders off the screen.
    void showDue(qint64 count);
    // The machine woke from sleep: the status is asked for 5 seconds later.
    void didWake();

    DueBadge& badge() { return badge_; }
    qint64 ticks() const { return ticks_; }

    std::function<void()> onOpenPractice;
    std::function<void(const QString& folder)> onOpenMeeting;
    std::function<void(qint64 count)> onDue;

    // Hour × 60 + minute of a time, on the calendar of its time zone.
    static qint64 minutesIntoDay(const QDateTime& at);
    // "2026-3-7": the year, month and day of a time, without zero padding.
    static QString dayKey(const QDateTime& at);
    // The notification posted for a kind.
    static NotificationRequest content(Kind kind, const PracticeStatus& status);

    static constexpr std::chrono::seconds tickInterval{60};
    static constexpr std::chrono::seconds firstTickDelay{8};
    static constexpr std::chrono::seconds wakeDelay{5};
    // Without anything due, a plain tick asks for the status only every this many ticks.
    static constexpr qint64 quietTicks = 5;

private:
    void watchSettings();
    void switched(Kind kind, qint64 minutes);
    void tick(bool refresh);
    void post(Kind kind, const PracticeStatus& status);
    void clicked(const QString& identifier, const QVariantMap& userInfo);
    void scheduleDayChange();
    bool isOn(Kind kind) const;
    qint64 minutes(Kind kind) const;

    StatusRequest status_;
    Services services_;
    DueBadge badge_;
    RepeatingTimer timer_;
    ScheduledWork dayChange_;
    qint64 ticks_ = 0;
    bool started_ = false;
};

}  // namespace quillmore
