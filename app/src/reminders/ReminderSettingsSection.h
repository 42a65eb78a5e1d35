// The settings window's "Reminders" section: the practice reminder and the evening streak nudge
// switched on or off, their times, and whether the app may show notifications at all. It only
// writes the settings; the reminders follow them on their own.
#pragma once

#include <QDateTime>
#include <QGroupBox>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QTimeEdit;

namespace quillmore {

class NotificationAccess;
class SettingsCaption;
class Settings;

class ReminderSettingsSection : public QGroupBox {
    Q_OBJECT

public:
    // `openNotificationSettings` opens the desktop's notification settings; without it the
    // "Open Notification Settings" button does nothing.
    ReminderSettingsSection(Settings& settings, NotificationAccess& access,
                            std::function<void()> openNotificationSettings = {}, QWidget* parent = nullptr);

    // The time a picker shows for stored minutes after midnight: that time today (the next
    // existing minute in a daylight-saving gap, the first of two when it comes twice), or `now`
    // itself when the minutes name no time of day.
    static QDateTime pickerTime(qint64 minutes, const QDateTime& now);

    QCheckBox* practiceToggle() const { return practiceToggle_; }
    QTimeEdit* practiceTime() const { return practiceTime_; }
    QCheckBox* streakToggle() const { return streakToggle_; }
    QTimeEdit* streakTime() const { return streakTime_; }
    // The permission row: its caption, and its button when it has one.
    QWidget* accessRow() const { return accessRow_; }
    SettingsCaption* accessCaption() const { return accessCaption_; }
    QAbstractButton* accessButton() const { return accessButton_; }

protected:
    // The permission may have changed in the desktop's settings meanwhile.
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void refreshAccess();

    Settings& settings_;
    NotificationAccess& access_;
    std::function<void()> openNotificationSettings_;
    QCheckBox* practiceToggle_;
    QWidget* practiceRow_;
    QTimeEdit* practiceTime_;
    QCheckBox* streakToggle_;
    QWidget* streakRow_;
    QTimeEdit* streakTime_;
    QWidget* accessRow_;
    SettingsCaption* accessCaption_;
    QAbstractButton* accessButton_;
};

}  // namespace quillmore
