// The tick that decides whether a reminder is due, the posting, the badge and the click routing.
#include "reminders/Reminders.h"

#include "base/LocalTime.h"
#include "base/Log.h"
#include "base/NotificationAccess.h"
#include "platform/Clock.h"
#include "platform/TimeChanges.h"
#include "preferences/Settings.h"

#include <QPointer>

namespace quillmore {

// Decides at each tick which reminders are due, asks the engine for the practice status and passes
// the answer to the badge, to onDue and, through content() and post(), to the notification
// service. Ticks come from a repeating timer and also after start, wake, midnight, and clock or
// time zone changes. The handled day kept in the settings for each kind is what stops a second
// reminder on the same day; tick() sets it, and switched() sets or clears it when the user changes
// a reminder. The words returned here are part of the notification identifiers, the settings keys
// and the handled-day entries, so all of these have to change together.
QString Reminders::rawValue(Kind kind) { return kind == Kind::practice ? "practice" : "streak"; }

QString Reminders::identifier(Kind kind) { return "quillmore.reminder." + rawValue(kind); }

// Services holds only references, so the objects behind it must outlive this one.
Reminders::Reminders(StatusRequest status, Services services, QObject* parent)
    : QObject(parent), status_(std::move(status)), services_(services), timer_(services.scheduler) {}

qint64 Reminders::minutesIntoDay(const QDateTime& at) { return at.time().hour() * 60 + at.time().minute(); }

// Keys are fit only for comparing as equal: without padding "2026-10-1" sorts before "2026-9-30".
// A different format would no longer match a day already stored, and a reminder dealt with today
// could come again.
QString Reminders::dayKey(const QDateTime& at) {
    const QDate day = at.date();
    return QString("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

bool Reminders::isOn(Kind kind) const {
    return kind == Kind::practice ? services_.settings.practiceReminder() : services_.settings.streakReminder();
}

qint64 Reminders::minutes(Kind kind) const {
    return kind == Kind::practice ? services_.settings.practiceReminderMinutes()
                                  : services_.settings.streakReminderMinutes();
}

void Reminders::start(StatusButton* statusButton) {
    // A second call would connect the settings twice and start the timers again.
    if (started_) return;
    started_ = true;
    if (statusButton) badge_.attach(statusButton);
    // The callbacks below are stored in objects this class does not own, so they hold a QPointer,
    // which turns null once this object is destroyed.
    QPointer<Reminders> self(this);
    if (services_.access.isAvailable())
        services_.access.notifications().onClick = [self](const QString& identifier, const QVariantMap& userInfo) {
            if (self) self->clicked(identifier, userInfo);
        };
    watchSettings();
    timer_.start(tickInterval, this, [this] { tick(false); });
    // The wait for midnight was measured on the old clock, so it is set again after the tick. The
    // time zone callback is a copy of the same function.
    services_.timeChanges.onClockChange = [self] {
        if (!self) return;
        self->tick(true);
        self->scheduleDayChange();
    };
    services_.timeChanges.onTimeZoneChange = services_.timeChanges.onClockChange;
    scheduleDayChange();
    // Passing true asks for the status even with nothing due; otherwise the badge would stay empty
    // until the fifth tick.
    services_.scheduler.after(firstTickDelay, this, [this] { tick(true); });
}

void Reminders::didWake() {
    // A reminder whose time passed during sleep is still due on this tick if the day is the same.
    // The date may also have changed, so the wait for midnight is measured afresh.
    services_.scheduler.after(wakeDelay, this, [this] {
        tick(true);
        scheduleDayChange();
    });
}

// A tick with refresh at the first moment of the next calendar day.
void Reminders::scheduleDayChange() {
    // Several events lead here, and cancelling first keeps a single day change pending.
    dayChange_.cancel();
    const QDateTime now = services_.clock.now();
    // Midnight is found on the calendar and not by adding 24 hours, as a day with a
    // daylight-saving change is shorter or longer. At 23:50 the wait is 600000 ms.
    const QDateTime midnight = atTimeOfDay(now.date().addDays(1), QTime(0, 0), now.timeZone());
    const auto wait = std::chrono::milliseconds(std::max<qint64>(0, now.msecsTo(midnight)));
    dayChange_ = services_.scheduler.after(wait, this, [this] {
        tick(true);
        scheduleDayChange();
    });
}

void Reminders::watchSettings() {
    connect(&services_.settings, &Settings::changed, this, [this](const QString& key) {
        for (Kind kind : allKinds) {
            const QString raw = rawValue(kind);
            // The keys are "practiceReminder" and "practiceReminderMinutes", and likewise for the
            // streak. A new time for a reminder that is off does nothing until it is switched on.
            if (key == raw + "Reminder" && isOn(kind)) switched(kind, minutes(kind));
            if (key == raw + "ReminderMinutes" && isOn(kind)) switched(kind, minutes(kind));
        }
    });
}

// A reminder switched on or moved: a time that has passed today starts tomorrow, a time still
// ahead comes today, even when today's reminder was dealt with already.
void Reminders::switched(Kind kind, qint64 at) {
    services_.access.request();
    const QDateTime now = services_.clock.now();
    // At 19:30 (1170), choosing 18:00 (1080) stores today's key, so the first reminder comes
    // tomorrow. Choosing 20:00 (1200) stores no day, so it comes today. The current minute counts
    // as passed.
    services_.settings.setReminderHandledDay(rawValue(kind),
                                             minutesIntoDay(now) >= at ? std::optional(dayKey(now)) : std::nullopt);
}

void Reminders::tick(bool refresh) {
    ++ticks_;
    const QDateTime now = services_.clock.now();
    // Due means at or after the chosen minute, not exactly on it, so a late tick still catches the
    // reminder until the day ends.
    const auto due = [&](Kind kind) {
        return isOn(kind) && minutesIntoDay(now) >= minutes(kind) &&
               services_.settings.reminderHandledDay(rawValue(kind)) != dayKey(now);
    };
    const bool practiceDue = due(Kind::practice);
    const bool streakDue = due(Kind::streak);
    // With a tick each minute, a quiet app asks about every five minutes. Refresh ticks are
    // counted as well, so they shift which plain tick is the fifth.
    if (!practiceDue && !streakDue && !refresh && ticks_ % quietTicks != 0) return;

    QPointer<Reminders> self(this);
    status_([self, now, practiceDue, streakDue](std::optional<PracticeStatus> status) {
        // A failed request leaves the day unmarked, so the next tick finds the reminder still due
        // and tries again.
        if (!self || !status) return;
        self->showDue(status->due);
        if (self->onDue) self->onDue(status->due);
        const QString today = dayKey(now);
        bool nudged = false;
        if (streakDue) {
            // The day is marked before the conditions are checked: if nothing is due at the chosen
            // time, mistakes that fall due later that day bring no reminder.
            self->services_.settings.setReminderHandledDay(rawValue(Kind::streak), today);
            if (status->due >= 1 && status->streakDays >= 1 && !status->practicedToday) {
                self->post(Kind::streak, *status);
                nudged = true;
            }
        }
        // This follows the streak so that one notification is enough when both are due. With times
        // of 18:00 and 20:00 and a wake at 20:30, only the nudge is posted, yet both kinds are
        // marked for today.
        if (practiceDue) {
            self->services_.settings.setReminderHandledDay(rawValue(Kind::practice), today);
            if (status->due >= 1 && !nudged) self->post(Kind::practice, *status);
        }
    });
}

NotificationRequest Reminders::content(Kind kind, const PracticeStatus& status) {
    // The verb is part of the count, so both bodies read correctly: "1 mistake is ready for
    // review." and "3 mistakes are ready for review."
    const QString count = status.due == 1 ? QString("1 mistake is") : QString::number(status.due) + " mistakes are";
    NotificationRequest request;
    request.identifier = identifier(kind);
    request.sound = true;
    if (kind == Kind::streak) {
        request.title = "Keep your " + QString::number(status.streakDays) + "-day streak";
        request.body = "You haven't practised today. " + count + " waiting; one short session keeps it going.";
    } else {
        request.title = "Time to practise";
        request.body = count + " ready for review.";
        if (status.streakDays >= 1 && !status.practicedToday)
            request.body += " Keep your " + QString::number(status.streakDays) + "-day streak going.";
    }
    return request;
}

void Reminders::post(Kind kind, const PracticeStatus& status) {
    NotificationAccess& access = services_.access;
    if (!access.isAvailable()) return;
    const NotificationRequest request = content(kind, status);
    const QString raw = rawValue(kind);
    QPointer<NotificationAccess> guarded(&access);
    // The answer may come later, so the callback keeps its own copies of the request and status
    // and a guarded pointer to the access object. The day is already marked, so a refusal is not
    // tried again until tomorrow.
    access.request([guarded, request, raw, status](bool granted) {
        if (!granted || !guarded) {
            Log::info("reminder (" + raw + ") skipped: notifications not allowed");
            return;
        }
        guarded->notifications().add(request, [raw](std::optional<QString> error) {
            if (error) Log::info("reminder (" + raw + ") failed: " + *error);
        });
        Log::info("reminder posted: " + raw + ", due " + QString::number(status.due) + ", streak " +
                  QString::number(status.streakDays));
    });
}

void Reminders::showDue(qint64 count) {
    const bool changed = badge_.count != count;
    badge_.count = count;
    if (changed) badge_.update();
    // This does not depend on `changed`: the count starts at 0, so a first answer of 0 leaves the
    // badge alone but still clears reminders delivered earlier.
    if (count == 0 && services_.access.isAvailable())
        services_.access.notifications().removeDelivered({identifier(Kind::practice), identifier(Kind::streak)});
}

// The window opens from the event loop, once the notification service's call has returned.
void Reminders::clicked(const QString& identifier, const QVariantMap& userInfo) {
    if (identifier.startsWith("quillmore.reminder.")) {
        QMetaObject::invokeMethod(this, [this] {
            if (onOpenPractice) onOpenPractice();
        }, Qt::QueuedConnection);
    } else if (identifier.startsWith("quillmore.meeting.")) {
        // A folder that is missing or not a string is ignored. The path is copied into the queued
        // call because `userInfo` is only a reference, and the handler is looked up when that call
        // runs.
        const QVariant folder = userInfo.value("folder");
        if (folder.typeId() != QMetaType::QString) return;
        QMetaObject::invokeMethod(this, [this, path = folder.toString()] {
            if (onOpenMeeting) onOpenMeeting(path);
        }, Qt::QueuedConnection);
    }
}

}  // namespace quillmore
