// The settings section of the reminders: which rows show for which switches and permission, what
// each control stores, the pickers' times, and the permission read again whenever it is shown.
#include "base/NotificationAccess.h"
#include "platform/fake/FakeNotifications.h"
#include "preferences/Settings.h"
#include "reminders/ReminderSettingsSection.h"
#include "widgets/SettingsCaption.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimeZone>

using namespace quillmore;
using Auth = NotificationAuthorization;

namespace {

// Shows the section over fake notifications and real settings in a temporary folder. make() may be
// called more than once in a test: settings, fake and counter carry over, while the access object
// and the section are new.
class ReminderSection : public ::testing::Test {
protected:
    ReminderSettingsSection& make() {
        access = std::make_unique<NotificationAccess>(notifications);
        // The callback stands for opening the desktop's settings and only counts, so a test can
        // tell that step from a permission request.
        section = std::make_unique<ReminderSettingsSection>(settings, *access, [this] { ++settingsOpened; });
        section->show();
        return *section;
    }
    // What is shown, as the user would read it, top to bottom.
    QStringList rows() const {
        QStringList out;
        const auto add = [&](QWidget* w, const QString& text) {
            if (w->isVisibleTo(section.get())) out << text;
        };
        add(section->practiceToggle(), "practice toggle");
        add(section->practiceTime(), "Daily at");
        add(section->streakToggle(), "streak toggle");
        add(section->streakTime(), "Nudge at");
        // The row and its button are looked at separately, since the row can show a caption with
        // its button hidden, as it does without a notification service.
        if (section->accessRow()->isVisibleTo(section.get())) {
            out << section->accessCaption()->text();
            if (section->accessButton()->isVisibleTo(section.get())) out << section->accessButton()->text();
        }
        return out;
    }

    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    FakeNotifications notifications;
    std::unique_ptr<NotificationAccess> access;
    // Declared after `access`, so it is destroyed before the object it was given.
    std::unique_ptr<ReminderSettingsSection> section;
    int settingsOpened = 0;
};

}  // namespace

TEST_F(ReminderSection, RowsFollowTheSwitchesAndThePermission) {
    const QString ask = "Quillmore needs permission to show notifications.";
    const QString off = "Notifications are off for Quillmore.";
    const QString noService = "Notifications need the desktop's notification service (none is running in this session).";
    const struct {
        const char* name;
        bool practice, streak;
        // A missing service outranks the permission: the last case is authorized and still shows
        // the note. With both switches off, the first case shows no permission row although
        // nothing was asked yet.
        bool available;
        Auth authorization;
        QStringList rows;
    } cases[] = {
        {"both off: toggles only", false, false, true, Auth::notDetermined, {"practice toggle", "streak toggle"}},
        {"practice on, not asked yet", true, false, true, Auth::notDetermined,
         {"practice toggle", "Daily at", "streak toggle", ask, "Allow Notifications"}},
        {"streak on, allowed: no permission row", false, true, true, Auth::authorized,
         {"practice toggle", "streak toggle", "Nudge at"}},
        {"both on, refused", true, true, true, Auth::denied,
         {"practice toggle", "Daily at", "streak toggle", "Nudge at", off, "Open Notification Settings"}},
        {"no notification service: a note without a button", true, true, false, Auth::authorized,
         {"practice toggle", "Daily at", "streak toggle", "Nudge at", noService}},
    };
    // Settings and fake keep their values from one case to the next, so every case sets all four
    // before make() builds a section from them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.setPracticeReminder(c.practice);
        settings.setStreakReminder(c.streak);
        notifications.available = c.available;
        notifications.authorization = c.authorization;
        make();
        EXPECT_EQ(rows(), c.rows);
    }
}

TEST_F(ReminderSection, EachControlStoresItsSetting) {
    make();
    // The settings file is new, so these are the default times.
    EXPECT_EQ(section->practiceTime()->time(), QTime(9, 0));
    EXPECT_EQ(section->streakTime()->time(), QTime(20, 0));
    section->practiceTime()->setTime(QTime(7, 30));
    // Times are stored as minutes since midnight: 7 * 60 + 30 = 450. The 23:59 below gives 1439,
    // the largest value that is still a time of day.
    EXPECT_EQ(settings.practiceReminderMinutes(), 450);
    section->streakTime()->setTime(QTime(23, 59));
    EXPECT_EQ(settings.streakReminderMinutes(), 1439);
    // Both reminders are on by default, so the first click on each toggle switches it off.
    section->practiceToggle()->click();
    EXPECT_FALSE(settings.practiceReminder());
    EXPECT_FALSE(section->practiceTime()->isVisibleTo(section.get()));
    section->streakToggle()->click();
    EXPECT_FALSE(settings.streakReminder());
    // The row goes only now, with the second reminder off as well; the fake's permission was not
    // touched.
    EXPECT_FALSE(section->accessRow()->isVisibleTo(section.get()));
    section->practiceToggle()->click();
    EXPECT_TRUE(settings.practiceReminder());
    // Switching a reminder off hides its time but does not reset it.
    EXPECT_EQ(section->practiceTime()->time(), QTime(7, 30));
    // Settings changed elsewhere show at once.
    settings.setStreakReminder(true);
    settings.setStreakReminderMinutes(18 * 60 + 15);
    EXPECT_TRUE(section->streakToggle()->isChecked());
    EXPECT_EQ(section->streakTime()->time(), QTime(18, 15));
}

TEST_F(ReminderSection, AStoredTimeThatIsNoTimeOfDayShowsNowAndIsKept) {
    settings.setPracticeReminderMinutes(5000);
    make();
    const QTime now = QTime::currentTime();
    // The picker shows whole minutes, so the seconds are dropped before comparing. The allowance
    // of 60 covers a minute that turns between make() and the reading of the clock.
    EXPECT_LE(std::abs(section->practiceTime()->time().secsTo(QTime(now.hour(), now.minute()))), 60);
    // Filling the picker with a substitute time must not count as the user's choice, or merely
    // opening the section would overwrite the stored value.
    EXPECT_EQ(settings.practiceReminderMinutes(), 5000);
}

TEST_F(ReminderSection, PickerTimes) {
    const QTimeZone london("Europe/London");
    const QDateTime noon(QDate(2026, 3, 10), QTime(12, 0), london);
    // 29 March 2026: London's clocks go from 01:00 to 02:00; 25 October: 01:00 to 02:00 comes twice.
    const QDateTime springNoon(QDate(2026, 3, 29), QTime(12, 0), london);
    // On this day 90 minutes means 01:30, which comes twice. The first one is expected, 00:30 UTC
    // while summer time still holds; it is built from UTC because the local time alone would not
    // say which is meant.
    const QDateTime autumnNoon(QDate(2026, 10, 25), QTime(12, 0), london);
    const struct {
        // Minutes are read as a time on the clock, not as time passed since midnight: 540 is
        // 09:00. On the spring day 90 would be 01:30, which is skipped, so the first time after
        // the gap, 02:00, is expected.
        qint64 minutes;
        QDateTime now;
        // The values 1440 and -1 lie just outside 0 to 1439 and give back `now` unchanged.
        QDateTime shown;
    } cases[] = {
        {540, noon, QDateTime(QDate(2026, 3, 10), QTime(9, 0), london)},
        {0, noon, QDateTime(QDate(2026, 3, 10), QTime(0, 0), london)},
        {1439, noon, QDateTime(QDate(2026, 3, 10), QTime(23, 59), london)},
        {90, springNoon, QDateTime(QDate(2026, 3, 29), QTime(2, 0), london)},
        {90, autumnNoon, QDateTime::fromSecsSinceEpoch(QDateTime(QDate(2026, 10, 25), QTime(0, 30), QTimeZone::utc())
                                                           .toSecsSinceEpoch(), london)},
        {1440, noon, noon},
        {-1, noon, noon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(ReminderSettingsSection::pickerTime(c.minutes, c.now), c.shown);
    }
}

TEST_F(ReminderSection, AllowingOrRefusingChangesThePermissionRow) {
    // The fake outlives each round, so its answer and its request count are set again.
    // `settingsOpened` needs no reset, because only the round that refuses reaches it.
    for (const bool grants : {true, false}) {
        SCOPED_TRACE(grants);
        notifications.authorization = Auth::notDetermined;
        notifications.grants = grants;
        notifications.requests = 0;
        make();
        ASSERT_EQ(section->accessButton()->text(), "Allow Notifications");
        section->accessButton()->click();
        EXPECT_EQ(notifications.requests, 1);
        if (grants) {
            EXPECT_FALSE(section->accessRow()->isVisibleTo(section.get()));
        } else {
            EXPECT_EQ(section->accessCaption()->text(), "Notifications are off for Quillmore.");
            // The same button now has another job: after a refusal it opens the settings, so the
            // request count must stay at 1.
            section->accessButton()->click();
            EXPECT_EQ(settingsOpened, 1);
            EXPECT_EQ(notifications.requests, 1) << "the settings button asks nothing";
        }
    }
}

TEST_F(ReminderSection, ThePermissionIsReadAgainEachTimeTheSectionShows) {
    notifications.authorization = Auth::authorized;
    make();
    EXPECT_FALSE(section->accessRow()->isVisibleTo(section.get()));
    // Turned off in the desktop's settings while the section was away.
    section->hide();
    notifications.authorization = Auth::denied;
    section->show();
    EXPECT_TRUE(section->accessRow()->isVisibleTo(section.get()));
    EXPECT_EQ(section->accessButton()->text(), "Open Notification Settings");
}

TEST_F(ReminderSection, WithoutADesktopSettingsOpenerTheButtonDoesNothing) {
    notifications.authorization = Auth::denied;
    access = std::make_unique<NotificationAccess>(notifications);
    // Built by hand because make() always passes an opener; here the third argument is left out.
    ReminderSettingsSection bare(settings, *access);
    bare.show();
    bare.accessButton()->click();
    // A refused permission is not asked for again, even when the button has no settings to open.
    EXPECT_EQ(notifications.requests, 0);
    EXPECT_EQ(bare.accessCaption()->text(), "Notifications are off for Quillmore.");
}
