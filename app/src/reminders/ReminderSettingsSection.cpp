// The rows follow the settings and the permission as either announces a change; a picker writes
// only the hour and minute the user picks.
#include "reminders/ReminderSettingsSection.h"

#include "base/LocalTime.h"
#include "base/NotificationAccess.h"
#include "preferences/Settings.h"
#include "ui/Controls.h"
#include "widgets/SettingsCaption.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// A labelled time picker, hour and minute only.
QWidget* timeRow(const QString& title, QTimeEdit*& picker, QWidget* parent) {
    // The caller gets two things: the row, to show or hide as a whole, and through the picker
    // reference the editor inside it, which the constructor keeps as a field to connect and fill.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title, row));
    picker = new QTimeEdit(row);
    picker->setDisplayFormat("HH:mm");
    layout->addWidget(picker);
    layout->addStretch();
    return row;
}

}  // namespace

// The range check comes before the casts, so only 0 to 1439 reaches QTime. A stored 1170 gives
// 1170 / 60 = 19 and 1170 % 60 = 30, so 19:30; 1439 gives 23:59, while -1 and 1440 both give
// `now`.
QDateTime ReminderSettingsSection::pickerTime(qint64 minutes, const QDateTime& now) {
    if (minutes < 0 || minutes >= 24 * 60) return now;
    return atTimeOfDay(now.date(), QTime(int(minutes / 60), int(minutes % 60)), now.timeZone());
}

// The child pointers have no initial value, so all of them are created here before refresh() runs
// at the end. Captions and button texts that depend on the state start empty and are filled there.
ReminderSettingsSection::ReminderSettingsSection(Settings& settings, NotificationAccess& access,
                                                 std::function<void()> openNotificationSettings, QWidget* parent)
    : QGroupBox("Reminders", parent), settings_(settings), access_(access),
      openNotificationSettings_(std::move(openNotificationSettings)) {
    auto* layout = new QVBoxLayout(this);
    practiceToggle_ = new QCheckBox("Remind me to practise when mistakes are due", this);
    layout->addWidget(practiceToggle_);
    practiceRow_ = timeRow("Daily at", practiceTime_, this);
    layout->addWidget(practiceRow_);
    streakToggle_ = new QCheckBox("Evening nudge when my practice streak is at risk", this);
    layout->addWidget(streakToggle_);
    streakRow_ = timeRow("Nudge at", streakTime_, this);
    layout->addWidget(streakRow_);
    layout->addWidget(new SettingsCaption(
        "Only sent when something is due. If your computer is asleep at that time, the reminder comes when it wakes, "
        "the same day.",
        Theme::inkSoft, this));

    accessRow_ = new QWidget(this);
    auto* accessLayout = new QHBoxLayout(accessRow_);
    accessLayout->setContentsMargins(0, 0, 0, 0);
    accessCaption_ = new SettingsCaption(QString(), Theme::inkSoft, accessRow_);
    accessLayout->addWidget(accessCaption_, 1, Qt::AlignVCenter);
    accessButton_ = new StickerButton(QString(), StickerButtonStyle{.compact = true}, accessRow_);
    accessLayout->addWidget(accessButton_, 0, Qt::AlignVCenter);
    layout->addWidget(accessRow_);

    // The handlers only write the setting. The time row under a switch appears or goes when
    // Settings announces the change and refresh() runs.
    connect(practiceToggle_, &QCheckBox::toggled, this, [this](bool on) { settings_.setPracticeReminder(on); });
    connect(streakToggle_, &QCheckBox::toggled, this, [this](bool on) { settings_.setStreakReminder(on); });
    // The reverse of pickerTime: 19:30 is stored as 19 * 60 + 30 = 1170.
    connect(practiceTime_, &QTimeEdit::timeChanged, this,
            [this](QTime t) { settings_.setPracticeReminderMinutes(t.hour() * 60 + t.minute()); });
    connect(streakTime_, &QTimeEdit::timeChanged, this,
            [this](QTime t) { settings_.setStreakReminderMinutes(t.hour() * 60 + t.minute()); });
    // The state is read at the moment of the click, so the action follows the current permission
    // and not the text on the button. The callback is tested first because calling an empty
    // std::function throws.
    connect(accessButton_, &QAbstractButton::clicked, this, [this] {
        if (access_.state() == NotificationAccess::State::notDetermined)
            access_.request();
        else if (openNotificationSettings_)
            openNotificationSettings_();
    });
    connect(&settings_, &Settings::changed, this, [this] { refresh(); });
    connect(&access_, &NotificationAccess::stateChanged, this, [this] { refreshAccess(); });
    refresh();
}

// Asks for the permission afresh each time the section is shown; the row then follows through
// stateChanged.
void ReminderSettingsSection::showEvent(QShowEvent* event) {
    access_.refresh();
    QGroupBox::showEvent(event);
}

// The blockers last to the end of the function. Without them a stored value outside the day, such
// as 2000, would be shown as the present time and then written back by timeChanged, replacing what
// was stored. `now` is read once so that both pickers work from the same moment.
void ReminderSettingsSection::refresh() {
    // Showing the stored values writes nothing back.
    const QSignalBlocker a(practiceToggle_), b(streakToggle_), c(practiceTime_), d(streakTime_);
    const QDateTime now = QDateTime::currentDateTime();
    practiceToggle_->setChecked(settings_.practiceReminder());
    practiceTime_->setTime(pickerTime(settings_.practiceReminderMinutes(), now).time());
    practiceRow_->setVisible(settings_.practiceReminder());
    streakToggle_->setChecked(settings_.streakReminder());
    streakTime_->setTime(pickerTime(settings_.streakReminderMinutes(), now).time());
    streakRow_->setVisible(settings_.streakReminder());
    // The permission row depends on the two switches as well as on the permission, so it has to be
    // worked out again after any settings change.
    refreshAccess();
}

void ReminderSettingsSection::refreshAccess() {
    using State = NotificationAccess::State;
    const State state = access_.state();
    // The row matters only when a reminder is on and cannot be shown: with both switches off it
    // stays hidden even if the permission was denied.
    accessRow_->setVisible((settings_.practiceReminder() || settings_.streakReminder()) && state != State::allowed);
    // When the service is unavailable there is nothing to allow or open, so the caption stands
    // alone. The button may keep an earlier text, unseen while it is hidden.
    accessButton_->setVisible(state == State::notDetermined || state == State::denied);
    switch (state) {
        case State::unavailable:
            accessCaption_->setText("Notifications need the desktop's notification service (none is running in this "
                                    "session).");
            break;
        case State::notDetermined:
            accessCaption_->setText("Quillmore needs permission to show notifications.");
            accessButton_->setText("Allow Notifications");
            break;
        case State::denied:
            accessCaption_->setText("Notifications are off for Quillmore.");
            accessButton_->setText("Open Notification Settings");
            break;
        // The whole row is hidden in this state, so its old texts can stay.
        case State::allowed: break;
    }
}

}  // namespace quillmore
