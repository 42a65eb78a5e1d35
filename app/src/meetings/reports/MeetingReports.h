// Turns finished meetings into reports and shows them: one report model per meeting it works on
// (the one shown, and at most one still working behind it), the menu's status line of the meeting
// last processed, the notification when a report needs the user or is ready, the meetings window,
// deleting meetings and keeping only the newest. Main thread.
#pragma once

#include "base/MeetingStatus.h"
#include "meetings/MeetingList.h"
#include "meetings/analysis/MeetingReport.h"
#include "meetings/reports/MeetingReportModel.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QWidget;

namespace quillmore {

class AudioPlayer;
class Clock;
class EngineClient;
class MeetingWindowView;
class NotificationAccess;
class Pasteboard;
class Scheduler;
class Settings;
class StickerWindow;

class MeetingReports : public QObject {
    Q_OBJECT

public:
    static constexpr int meetingsKept = 20;
    static constexpr const char* notificationPrefix = "quillmore.meeting.";

    struct Services {
        MeetingReportModel::Transcribe transcribe;  // one transcriber for every model
        EngineClient& engine;                       // the analyzer is made from these on first need
        Settings& settings;
        AudioPlayer& player;
        Scheduler& scheduler;
        Clock& clock;
        NotificationAccess& notifications;
        // The folder being recorded, which is never pruned.
        MeetingList::RecordingFolder recordingFolder;
        Pasteboard& pasteboard;  // the report's "Copy"
    };

    explicit MeetingReports(Services services, QObject* parent = nullptr);
    ~MeetingReports() override;

    // Starts or resumes the report of a meeting folder and makes it the current meeting; `fresh`
    // reads the folder again even when a model of it is in memory. A folder that is not directly
    // inside the meetings folder is ignored.
    void process(const QString& folder, bool fresh);
    // Shows the meetings window at `folder`'s meeting (none: the current one, else the newest
    // with a report); a folder that is not a meeting folder counts as none. False, with no
    // window shown, when there is no meeting to show.
    bool open(std::optional<QString> folder = std::nullopt);
    // Deletes a meeting and everything held for it; when it was shown, the newest left is shown.
    void deleteMeeting(const QString& folder);
    // The meetings window's place on a screen of `workArea`: its size where the area holds it
    // with its title bar, else as much of it as fits (never below the minimum), centred, its top
    // left inside the area. The point is the frame's top left, as a move() of the window takes it.
    static QRect fitted(const QRect& workArea);
    static constexpr QSize kSize{960, 760};
    static constexpr QSize kMinimumSize{800, 480};
    // Room for the window manager's title bar, which is not known before the window is shown.
    static constexpr int kTitleBar = 32;
    static constexpr int kScreenMargin = 8;

    // Rescans the window's list, when there is one.
    void reloadList();
    // Deletes every meeting past the newest `meetingsKept`.
    void removeOldMeetings();

    // Gets the status line of the meeting last processed; none removes it.
    std::function<void(std::optional<MeetingStatus>)> onStatus;

    MeetingReportModel* model() const { return current_.get(); }
    MeetingReportModel* background() const { return background_.get(); }
    // Whether a model of `folder` is held and watched.
    bool isWatching(const QString& folder) const;
    // Made on first use.
    MeetingList* list() const { return list_.get(); }
    // Made by the first open that has a meeting to show; kept when closed.
    QWidget* window() const;
    MeetingWindowView* view() const { return view_; }

private:
    struct Watch;

    MeetingList& meetingList();
    std::shared_ptr<MeetingReportModel> modelFor(const QString& folder, bool fresh);
    void watch(const std::shared_ptr<MeetingReportModel>& model, const QString& folder);
    void received(const QString& folder, MeetingReportModel* model);
    // Cancels a model's work and playback and ends its watch.
    void drop(const std::shared_ptr<MeetingReportModel>& model);
    void notify(const MeetingReport& report, const QString& folder);
    // Makes `folder` the list's meeting, drawing its report again when its model is new.
    void show(const QString& folder);
    void makeWindow();
    QWidget* reportSide(const QString& folder, QWidget* parent);
    bool isWindowKey() const;

    Services services_;
    std::unique_ptr<MeetingAnalyzer> analyzer_;
    std::unique_ptr<MeetingList> list_;
    std::shared_ptr<MeetingReportModel> current_;
    std::shared_ptr<MeetingReportModel> background_;
    std::map<QString, Watch> watches_;
    std::optional<QString> processing_;
    // open() took the line away; only a report that is busy again brings it back.
    bool statusDismissed_ = false;
    std::weak_ptr<MeetingReportModel> shown_;  // the model the report side was drawn from
    std::unique_ptr<StickerWindow> window_;
    MeetingWindowView* view_ = nullptr;
};

}  // namespace quillmore
