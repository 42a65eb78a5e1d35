// Practice reminders over the manual clock and the fake notification centre: when a tick posts
// which reminder with which words, the days dealt with, the timer's cadence, sleep, the day
// change, clock and time-zone changes, settings switched or moved, the badge and click routing.
#include "base/Log.h"
#include "base/NotificationAccess.h"
#include "platform/fake/FakeNotifications.h"
#include "platform/fake/FakeStatusItem.h"
#include "platform/fake/FakeTimeChanges.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "reminders/Reminders.h"
#include "support/EngineHarness.h"
#include "widgets/StatusButton.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include <limits>

using namespace quillmore;
using ReminderKind = Reminders::Kind;

namespace {

// On 10 March 2026 London is at UTC+0, so the offsets recorded there read 0. The zone also changes
// its clocks on 29 March and 25 October 2026, which the daylight saving test needs.
const QTimeZone remindersZone("Europe/London");

// Dates are in March 2026 by default: `at(10, 8, 59)` is 10 March, 08:59:00 in London.
QDateTime at(int day, int hour, int minute, const QTimeZone& zone = remindersZone) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), zone);
}

constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;

// Runs a real Reminders over fakes. `reminders` is declared last and so destroyed first, before
// the clock, the notification access and the settings that make() hands it.
class RemindersTest : public ::testing::Test {
protected:
    // Reminders made at `start` (the clock then reads that time) and started.
    Reminders& make(const QDateTime& start, StatusButton* button = nullptr) {
        // This destroys the clock of an earlier make() while an earlier Reminders may still be
        // alive, so tests that call make() twice reset `reminders` first.
        time = std::make_unique<ManualTime>(start);
        access = std::make_unique<NotificationAccess>(notifications);
        // The first argument stands in for the engine: it answers at once, inside the call, with
        // whatever `engine` holds at that moment. Tests can therefore change the answer between
        // ticks.
        reminders = std::make_unique<Reminders>(
            [this](std::function<void(std::optional<PracticeStatus>)> done) {
                // One entry per status request, holding the UTC offset in seconds at that moment.
                // The list both counts the requests and shows which zone's day applied.
                offsets.append(time->now().offsetFromUtc());
                done(engine);
            },
            Reminders::Services{settings, *time, *time, *access, changes});
        // Set before start(), so that no count can arrive without being recorded.
        reminders->onDue = [this](qint64 count) { dueSeen.append(count); };
        reminders->start(button);
        return *reminders;
    }
    // Past the first tick, 8 seconds after start.
    void firstTick() { time->advance(8 * kSecond); }
    // Identifiers in order of delivery. The fake keeps earlier ones, so a test clears
    // `notifications.delivered` before it looks for a second reminder.
    QStringList posted() const {
        QStringList ids;
        for (const NotificationRequest& r : notifications.delivered) ids.append(r.identifier);
        return ids;
    }
    // The stored day key of the kind, or nothing when no day is stored. Comparing the optional
    // tells "cleared" from "still yesterday".
    std::optional<QString> handled(ReminderKind kind) const { return settings.reminderHandledDay(Reminders::rawValue(kind)); }
    int asked() const { return static_cast<int>(offsets.size()); }

    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    FakeNotifications notifications;
    FakeTimeChanges changes;
    std::unique_ptr<ManualTime> time;
    std::unique_ptr<NotificationAccess> access;
    std::unique_ptr<Reminders> reminders;
    // The fields are the mistakes due, the streak in days and whether today's practice is done. An
    // empty optional plays an engine that gives no status.
    std::optional<PracticeStatus> engine = PracticeStatus{3, 5, false};
    QList<int> offsets;
    QList<qint64> dueSeen;
};

}  // namespace

// Each case gets a fresh Reminders and exactly one tick, then checks what was posted and which
// days were stored. The tick comes 8 seconds after `now`, so a start at 08:59:00 decides at
// 08:59:08 and is still too early for 09:00.
TEST_F(RemindersTest, TheTicksDecisionAtStart) {
    struct Case {
        const char* name;
        QDateTime now;
        std::optional<PracticeStatus> status;
        std::optional<QString> practiceHandled;  // before the tick
        std::optional<QString> streakHandled;
        bool practiceOn;
        QStringList posted;
        std::optional<QString> practiceAfter;
        std::optional<QString> streakAfter;
    };
    const QString today = "2026-3-10";
    // At 20:30 both kinds are due. {4, 2, false} posts the nudge, which also uses up the practice
    // reminder. {4, 6, true} has practised, so the practice reminder goes out instead. {4, 0,
    // false} has no streak to save and posts nothing, yet the streak's day is still stored.
    const Case cases[] = {
        {"before the practice time", at(10, 8, 59), PracticeStatus{3, 5, false}, {}, {}, true, {}, {}, {}},
        {"at the practice time exactly", at(10, 9, 0), PracticeStatus{3, 5, false}, {}, {}, true,
         {"quillmore.reminder.practice"}, today, {}},
        {"dealt with today already", at(10, 10, 0), PracticeStatus{3, 5, false}, today, {}, true, {}, today, {}},
        {"dealt with yesterday", at(10, 10, 0), PracticeStatus{3, 5, false}, QString("2026-3-9"), {}, true,
         {"quillmore.reminder.practice"}, today, {}},
        {"nothing due: dealt with, nothing posted", at(10, 10, 0), PracticeStatus{0, 5, false}, {}, {}, true, {},
         today, {}},
        {"switched off", at(10, 10, 0), PracticeStatus{3, 5, false}, {}, {}, false, {}, {}, {}},
        {"engine down: nothing stored", at(10, 10, 0), std::nullopt, {}, {}, true, {}, {}, {}},
        {"both due: only the nudge, both dealt with", at(10, 20, 30), PracticeStatus{4, 2, false}, {}, {}, true,
         {"quillmore.reminder.streak"}, today, today},
        {"practised today: no nudge, the practice reminder", at(10, 20, 30), PracticeStatus{4, 6, true}, {}, {},
         true, {"quillmore.reminder.practice"}, today, today},
        {"no streak: no nudge", at(10, 20, 30), PracticeStatus{4, 0, false}, today, {}, true, {}, today, today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifications.delivered.clear();
        // Settings outlive the cases, so both days are written each time. An empty optional clears
        // what the case before left behind.
        settings.setReminderHandledDay("practice", c.practiceHandled);
        settings.setReminderHandledDay("streak", c.streakHandled);
        {
            QSignalBlocker quiet(&settings);  // switching here is set-up, not the user's change
            settings.setPracticeReminder(c.practiceOn);
        }
        engine = c.status;
        make(c.now);
        firstTick();
        EXPECT_EQ(posted(), c.posted);
        EXPECT_EQ(handled(ReminderKind::practice), c.practiceAfter);
        EXPECT_EQ(handled(ReminderKind::streak), c.streakAfter);
        // Ends this Reminders before the next make() replaces the clock it was given.
        reminders.reset();
    }
}

TEST_F(RemindersTest, TheWordsOfEachReminder) {
    struct Case {
        ReminderKind kind;
        PracticeStatus status;
        const char* title;
        const char* body;
    };
    // One mistake takes the singular noun and verb. The practice text mentions the streak when
    // there is one and today's practice is still missing: {3, 5, false} has the sentence, while
    // {1, 0, false} and {2, 6, true} do not.
    const Case cases[] = {
        {ReminderKind::practice, {3, 5, false}, "Time to practise", "3 mistakes are ready for review. Keep your 5-day streak going."},
        {ReminderKind::practice, {1, 0, false}, "Time to practise", "1 mistake is ready for review."},
        {ReminderKind::practice, {2, 6, true}, "Time to practise", "2 mistakes are ready for review."},
        {ReminderKind::streak, {4, 2, false}, "Keep your 2-day streak",
         "You haven't practised today. 4 mistakes are waiting; one short session keeps it going."},
        {ReminderKind::streak, {1, 9, false}, "Keep your 9-day streak",
         "You haven't practised today. 1 mistake is waiting; one short session keeps it going."},
    };
    for (const Case& c : cases) {
        const NotificationRequest r = Reminders::content(c.kind, c.status);
        EXPECT_EQ(r.title.toStdString(), c.title);
        EXPECT_EQ(r.body.toStdString(), c.body);
        EXPECT_EQ(r.identifier, Reminders::identifier(c.kind));
        EXPECT_TRUE(r.sound);
        // Reminders carry no data of their own, so a click on one is told apart by its identifier
        // alone.
        EXPECT_TRUE(r.userInfo.isEmpty());
    }
}

TEST_F(RemindersTest, DayKeysAndMinutes) {
    // Month and day are not padded with noughts. Such keys are fit for testing equality but do not
    // sort as text: "2026-3-10" comes before "2026-3-9".
    EXPECT_EQ(Reminders::dayKey(at(7, 9, 0)), "2026-3-7");
    EXPECT_EQ(Reminders::dayKey(QDateTime(QDate(2026, 11, 23), QTime(0, 0), remindersZone)), "2026-11-23");
    EXPECT_EQ(Reminders::minutesIntoDay(at(7, 0, 0)), 0);
    // The same unit as the reminder settings: 9 * 60 = 540. The range runs from 0 at midnight to
    // 23 * 60 + 59 = 1439.
    EXPECT_EQ(Reminders::minutesIntoDay(at(7, 9, 0)), 540);
    EXPECT_EQ(Reminders::minutesIntoDay(at(7, 23, 59)), 1439);
}

// Without a reminder due, the status is fetched just to keep the due count fresh, so the first
// tick and then every fifth one are enough.
TEST_F(RemindersTest, TheTimerAsksEveryFifthTickWhenNothingIsDue) {
    make(at(10, 7, 0));
    firstTick();  // tick 1, at 8 seconds, asks
    EXPECT_EQ(asked(), 1);
    // Stops one millisecond short of the fourth minute: the 8 seconds already passed are taken
    // off, so the clock stands at 4 minutes minus 1 ms after start.
    time->advance(4 * kMinute - 8 * kSecond - 1);  // the timer's ticks 2 to 4 at 1, 2 and 3 minutes
    EXPECT_EQ(reminders->ticks(), 4);
    EXPECT_EQ(asked(), 1);
    time->advance(1);  // tick 5, at 4 minutes
    EXPECT_EQ(asked(), 2);
    // Both answers reached onDue although no reminder was posted: the count is passed on apart
    // from the reminder decision.
    EXPECT_EQ(dueSeen, (QList<qint64>{3, 3}));
}

// A missing status leaves the day open, so the due reminder makes each tick ask instead of each
// fifth.
TEST_F(RemindersTest, AReminderDueIsTriedEveryMinuteUntilTheEngineAnswers) {
    engine.reset();
    make(at(10, 9, 0));
    firstTick();
    time->advance(2 * kMinute);
    // Tick 1 at 09:00:08 and the timer's ticks at 09:01 and 09:02 each asked.
    EXPECT_EQ(asked(), 3);
    EXPECT_TRUE(posted().isEmpty());
    engine = PracticeStatus{3, 0, false};
    time->advance(kMinute);  // tick 4
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
    EXPECT_EQ(asked(), 4);
    time->advance(4 * kMinute);  // dealt with: of ticks 5 to 8 only the fifth asks
    EXPECT_EQ(asked(), 5);
}

TEST_F(RemindersTest, EachDayHasItsOwnReminder) {
    // Without this the evening's streak nudge would join the list of posted reminders on the way
    // to midnight.
    settings.setStreakReminder(false);
    make(at(10, 8, 0));
    firstTick();
    // The clock goes from 08:00:08 to 09:00:08, past the reminder's time.
    time->advance(60 * kMinute);
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
    notifications.delivered.clear();
    const int before = asked();
    // Midnight asks for the status at once.
    time->advance(at(10, 8, 0).addSecs(8).msecsTo(at(11, 0, 0)) - 60 * kMinute);
    EXPECT_GT(asked(), before);
    // The new day has no handled key yet, but 00:00 is before 09:00, so the request at midnight
    // posts nothing.
    EXPECT_TRUE(posted().isEmpty());
    // Ends at 09:00:00 sharp on the 11th, the first moment at which that day's reminder may go
    // out.
    time->advance(9 * 60 * kMinute);
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
    EXPECT_EQ(handled(ReminderKind::practice), "2026-3-11");
}

TEST_F(RemindersTest, AReminderSleptThroughComesSoonAfterWaking) {
    make(at(10, 8, 0));
    firstTick();
    time->advance(30 * kMinute);
    // Asleep from 08:30 to 11:00: no timer ran.
    time->setWallClock(at(10, 11, 0));
    // The wake schedules its own look 5 seconds later. The minute timer cannot be what posts here:
    // 30 minutes and 8 seconds have been run, so its next tick is still 52 seconds away.
    reminders->didWake();
    time->advance(4 * kSecond);
    EXPECT_TRUE(posted().isEmpty());
    time->advance(kSecond);
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
    EXPECT_EQ(handled(ReminderKind::practice), "2026-3-10");
}

TEST_F(RemindersTest, ClockAndTimeZoneChangesAskAtOnce) {
    make(at(10, 8, 30));
    firstTick();
    const int before = asked();
    // The clock is set forward past the reminder's time.
    time->setWallClock(at(10, 9, 15));
    // No time is advanced after this, so the request and the post must both come from the signal
    // itself and not from a timer.
    changes.clockChanged();
    EXPECT_EQ(asked(), before + 1);
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
}

TEST_F(RemindersTest, MovingToAnotherTimeZoneCountsItsHoursAndItsDay) {
    // 08:30 in London is 09:30 in Berlin: the move makes the reminder due.
    make(at(10, 8, 30));
    firstTick();
    // London in March is at UTC+0. The offset is read when the status is requested, so a later
    // zone change shows in the next entry.
    EXPECT_EQ(offsets.last(), 0);
    time->setTimeZone(QTimeZone("Europe/Berlin"));
    changes.timeZoneChanged();
    EXPECT_EQ(offsets.last(), 3600);
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
    EXPECT_EQ(handled(ReminderKind::practice), "2026-3-10");

    // Dealt with on the 10th in London at 23:30; it is already the 11th in Tokyo, at 08:30.
    notifications.delivered.clear();
    // The reminder has to lie before 08:30 to be due in Tokyo. The move itself also stores a day,
    // which is why the handled day is written again below, before the signal.
    settings.setPracticeReminderMinutes(8 * 60);
    time->setTimeZone(remindersZone);
    time->setWallClock(at(10, 23, 30));
    // Changing the fake clock and zone sends no signal by itself, so the state can be set up piece
    // by piece. Reminders hears of it at timeZoneChanged().
    settings.setReminderHandledDay("practice", QString("2026-3-10"));
    time->setTimeZone(QTimeZone("Asia/Tokyo"));
    changes.timeZoneChanged();
    // 23:30 at UTC+0 plus 9 hours is 08:30 the next day. The stored key names the 10th and today's
    // is the 11th, so the reminder is open again.
    EXPECT_EQ(offsets.last(), 9 * 3600);
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
    EXPECT_EQ(handled(ReminderKind::practice), "2026-3-11");
}

TEST_F(RemindersTest, DaylightSavingDaysBringOneReminderEach) {
    settings.setStreakReminder(false);
    // The reminder time is wall clock minutes: 90 stands for 01:30 whatever the clocks did earlier
    // that day.
    settings.setPracticeReminderMinutes(90);  // 01:30, inside the hour skipped or repeated
    // Clocks go forward at 01:00: 01:30 never shows; the first tick after the jump finds it passed.
    make(QDateTime(QDate(2026, 3, 29), QTime(0, 50), remindersZone));
    firstTick();
    time->advance(9 * kMinute);
    EXPECT_TRUE(posted().isEmpty());
    time->advance(2 * kMinute);  // 00:59:08, then 02:00:08
    // Two minutes after 00:59:08 the local hour is already 2, as the hour from 01:00 is skipped.
    // At least 120 minutes into the day is past 90, so the reminder is due though 01:30 was never
    // shown.
    EXPECT_EQ(time->now().time().hour(), 2);
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
    EXPECT_EQ(handled(ReminderKind::practice), "2026-3-29");

    // Clocks go back at 02:00: 01:30 comes twice, the reminder once.
    notifications.delivered.clear();
    reminders.reset();
    // Given in UTC because 01:20 local time occurs twice on this day. 00:20 UTC is the first of
    // the two.
    make(QDateTime(QDate(2026, 10, 25), QTime(0, 20), QTimeZone::utc()).toTimeZone(remindersZone));  // 01:20 BST
    firstTick();
    EXPECT_TRUE(posted().isEmpty());
    // From 01:20:08 to 01:30:08 in summer time, the first pass of 01:30.
    time->advance(10 * kMinute);
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
    notifications.delivered.clear();
    time->advance(60 * kMinute);  // 01:30 again, an hour later
    EXPECT_EQ(time->now().time(), QTime(1, 30, 8));
    EXPECT_TRUE(posted().isEmpty());
    // Both passes of 01:30 belong to the same day key, so the stored day holds the second one
    // back.
    EXPECT_EQ(handled(ReminderKind::practice), "2026-10-25");
}

// A change to a reminder either stores today, when its time has passed, or clears the stored day,
// when its time is still to come. It happens within the setter's call; no timer has to run.
TEST_F(RemindersTest, SwitchingOnOrMovingDecidesWhetherTodaysReminderIsStillToCome) {
    struct Case {
        const char* name;
        QDateTime now;
        std::function<void(Settings&)> change;
        std::optional<QString> handledAfter;
    };
    // The last case compares 720 minutes with 720: equal counts as passed. The fourth sets 9 * 60
    // over the same value from the set-up and is still expected to be acted on.
    const Case cases[] = {
        {"on at 10:00 for 09:00: tomorrow", at(10, 10, 0),
         [](Settings& s) { s.setPracticeReminder(true); }, QString("2026-3-10")},
        {"on at 08:00 for 09:00: today", at(10, 8, 0), [](Settings& s) { s.setPracticeReminder(true); }, {}},
        {"moved to 18:00 at noon: today again", at(10, 12, 0),
         [](Settings& s) { s.setPracticeReminderMinutes(18 * 60); }, {}},
        {"moved to 09:00 at noon: tomorrow", at(10, 12, 0),
         [](Settings& s) { s.setPracticeReminderMinutes(9 * 60); }, QString("2026-3-10")},
        {"moved to this very minute: counts as passed", at(10, 12, 0),
         [](Settings& s) { s.setPracticeReminderMinutes(12 * 60); }, QString("2026-3-10")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QSignalBlocker quiet(&settings);
            // Names that begin with "on" start switched off, so that the change really switches
            // on; the "moved" cases start switched on. Renaming a case can change its set-up.
            settings.setPracticeReminder(c.name[0] == 'o' ? false : true);
            settings.setPracticeReminderMinutes(9 * 60);
        }
        // Yesterday's key differs from both expected results, so a change that left the stored day
        // alone would fail.
        settings.setReminderHandledDay("practice", QString("2026-3-9"));
        make(c.now);
        const int requests = notifications.requests;
        c.change(settings);
        EXPECT_EQ(handled(ReminderKind::practice), c.handledAfter);
        // Holds for moved times as well as for switching on. `requests` was read after start(), so
        // one more means the change itself asked.
        EXPECT_EQ(notifications.requests, requests + 1) << "switching on asks for permission";
        reminders.reset();
    }
}

TEST_F(RemindersTest, AReminderMovedLaterTheSameDayComesAgain) {
    make(at(10, 9, 0));
    firstTick();
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
    notifications.delivered.clear();
    time->advance(3 * 60 * kMinute);
    // At 12:00:08 the new time is still ahead, so today's key is cleared. Six hours later, at
    // 18:00:08, the reminder comes a second time that day.
    settings.setPracticeReminderMinutes(18 * 60);
    time->advance(6 * 60 * kMinute);
    EXPECT_EQ(posted(), QStringList{"quillmore.reminder.practice"});
}

TEST_F(RemindersTest, SwitchingOffLeavesTheDayAndStopsPosting) {
    make(at(10, 8, 0));
    settings.setPracticeReminder(false);
    // Read after switching off, so the check below shows that running past 09:00 brings no new
    // permission request.
    const int requests = notifications.requests;
    time->advance(2 * 60 * kMinute);
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_EQ(notifications.requests, requests);
    EXPECT_GE(asked(), 1) << "the badge still follows the due count";
}

TEST_F(RemindersTest, RefusedPermissionStillDealsWithTheDay) {
    notifications.grants = false;
    make(at(10, 9, 30));
    firstTick();
    EXPECT_TRUE(posted().isEmpty());
    // The day is stored although nothing was shown; otherwise each later tick would find the
    // reminder due and try again.
    EXPECT_EQ(handled(ReminderKind::practice), "2026-3-10");
    // Flushed first, so that the file holds the line when it is read.
    Log::flush();
    const QStringList log = quillmore::testing::readLines(QDir(Log::directory()).filePath("app.log"));
    EXPECT_TRUE(log.last().endsWith("reminder (practice) skipped: notifications not allowed"));
}

TEST_F(RemindersTest, ARefusedPostIsLoggedAndTheDayStaysDealtWith) {
    notifications.addError = "the notification service is busy";
    make(at(10, 9, 30));
    firstTick();
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_EQ(handled(ReminderKind::practice), "2026-3-10");
    // Ten more ticks pass, each of which could post again if the failed attempt had left the day
    // open. One log line shows that none did.
    time->advance(10 * kMinute);
    Log::flush();
    const QStringList log = quillmore::testing::readLines(QDir(Log::directory()).filePath("app.log"));
    EXPECT_TRUE(log.filter("reminder (practice) failed: the notification service is busy").size() == 1)
        << "no retry";
}

TEST_F(RemindersTest, WithoutANotificationServiceOnlyTheBadgeWorks) {
    // Stands for a system without notifications: permission is not requested and no click handler
    // is installed, but the status is still fetched and the day stored.
    notifications.available = false;
    make(at(10, 9, 30));
    firstTick();
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_EQ(notifications.requests, 0);
    EXPECT_FALSE(notifications.onClick);
    EXPECT_EQ(dueSeen, QList<qint64>{3});
    EXPECT_EQ(handled(ReminderKind::practice), "2026-3-10");
}

TEST_F(RemindersTest, TheBadgeFollowsTheCountAndANoughtClearsDeliveredReminders) {
    FakeStatusItem tray;
    StatusButton button(tray);
    // No status from the engine, and no time is advanced, so the counts the badge shows are the
    // ones passed to showDue() below.
    engine.reset();
    make(at(10, 7, 0), &button);
    reminders->start(nullptr);  // a second start changes nothing
    reminders->showDue(2);
    EXPECT_TRUE(button.badgeVisible());
    EXPECT_EQ(button.toolTip(), QString("2 due for practice"));
    // The flag takes effect at the next update(). The count is kept meanwhile, so the badge comes
    // back without a new showDue().
    reminders->badge().hiddenForRecording = true;
    reminders->badge().update();
    EXPECT_FALSE(button.badgeVisible());
    EXPECT_EQ(button.toolTip(), std::nullopt);
    reminders->badge().hiddenForRecording = false;
    reminders->badge().update();
    EXPECT_TRUE(button.badgeVisible());
    reminders->showDue(0);
    EXPECT_FALSE(button.badgeVisible());
    // The whole list is compared: the earlier showDue(2) must not have removed anything.
    EXPECT_EQ(notifications.removed, (QStringList{"quillmore.reminder.practice", "quillmore.reminder.streak"}));

    // Counts past the range of a 32-bit integer stay what they are.
    for (const qint64 huge : {qint64(1) << 32, (qint64(1) << 32) + 5, std::numeric_limits<qint64>::max()}) {
        SCOPED_TRACE(huge);
        // Cut to 32 bits these counts would read 0, 5 and -1, which would hide the badge or show a
        // wrong number.
        reminders->showDue(huge);
        EXPECT_TRUE(button.badgeVisible());
        EXPECT_EQ(button.toolTip(), QString::number(huge) + " due for practice");
    }
}

TEST_F(RemindersTest, ClicksOpenPracticeOrTheMeeting) {
    make(at(10, 9, 30));
    int practices = 0;
    QStringList meetings;
    reminders->onOpenPractice = [&] { ++practices; };
    reminders->onOpenMeeting = [&](const QString& folder) { meetings.append(folder); };
    // start() installs the handler, and calling an empty one below would end the test run.
    ASSERT_TRUE(notifications.onClick);
    notifications.onClick("quillmore.reminder.practice", {});
    notifications.onClick("quillmore.reminder.streak", {});
    // A meeting opens when its click carries a folder that is text. The two after it have no
    // folder or a number, and the last has an identifier of neither group; those three are
    // ignored.
    notifications.onClick("quillmore.meeting.2026-03-10-0900", {{"folder", "/data/meetings/2026-03-10-0900"}});
    notifications.onClick("quillmore.meeting.2026-03-10-1000", {});
    notifications.onClick("quillmore.meeting.2026-03-10-1100", {{"folder", 7}});
    notifications.onClick("other.thing", {{"folder", "/x"}});
    EXPECT_EQ(practices, 0) << "the window opens once the click has been answered";
    // The handler only queues the opening; running the event loop carries out the two practice
    // clicks and the one valid meeting.
    QCoreApplication::processEvents();
    EXPECT_EQ(practices, 2);
    EXPECT_EQ(meetings, QStringList{"/data/meetings/2026-03-10-0900"});
}
