// The tray icon's state: at rest the mark, or the paused symbol while checking is paused; the
// busy animation while a check or a card's request is under way; and, while a meeting is
// recorded, the recording form with the running time, the due badge stepping aside. Main thread
// only.
#pragma once

#include "base/RepeatingTimer.h"
#include "platform/Scheduler.h"
#include "widgets/AppMark.h"
#include "widgets/StatusButton.h"

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace quillmore {

class Clock;
class DueBadge;
class Settings;
class StatusItem;

class TrayIcon : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds busyFrameInterval{83};  // twelve frames a second
    static constexpr std::chrono::milliseconds clockInterval{1000};

    struct Services {
        const Settings& settings;  // whether checking is paused
        Clock& clock;
        Scheduler& scheduler;
        StatusItem& statusItem;
    };

    explicit TrayIcon(Services services, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Puts the button on the tray, drawn again as the desktop's appearance changes; an icon
    // shown before does not reach the tray.
    void show();
    // The due badge on the button, hidden while a meeting is recorded.
    void setBadge(DueBadge* badge) { badge_ = badge; }

    void showIcon(MarkImagePtr image);
    // The resting icon, unless the animation runs.
    void showResting();
    void setBusy(bool busy);
    // The checks' and the cards' requests: busy while either is under way.
    void setCheckingBusy(bool busy);
    void cardRequest(bool started);
    // The start of the meeting being recorded, none when none is.
    void setRecordingSince(std::optional<QDateTime> since);

    MarkImagePtr restingIcon() const;
    static const MarkImagePtr& idleIcon();
    static const MarkImagePtr& pausedIcon();

    // None before show().
    StatusButton* statusButton() const { return button_.get(); }
    bool isBusy() const { return busyTimer_.isActive(); }
    int busyFrame() const { return busyFrame_; }
    const std::optional<QDateTime>& recordingSince() const { return recordingSince_; }
    bool isClockRunning() const { return clockTimer_.isActive(); }

private:
    void busyChanged(bool before);

    Services services_;
    std::unique_ptr<StatusButton> button_;
    DueBadge* badge_ = nullptr;
    RepeatingTimer busyTimer_;
    int busyFrame_ = 0;
    RepeatingTimer clockTimer_;
    std::optional<QDateTime> recordingSince_;
    MarkImagePtr lastIcon_;
    // The notched form of each base icon, made once.
    std::map<MarkImagePtr, MarkImagePtr> recordingIcons_;
    bool checkingBusy_ = false;
    int cardRequests_ = 0;
};

}  // namespace quillmore
