// The meetings window and the actions bound to it: opening a meeting (the window is made on first
// use), deleting one, reloading the list, and keeping only the newest meetings. A meeting's
// report, and its processing, are not part of this build: the right side names the meeting only.
// Main thread.
#pragma once

#include "meetings/MeetingList.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace quillmore {

class MeetingWindowView;

class MeetingReports : public QObject {
    Q_OBJECT

public:
    static constexpr int meetingsKept = 20;

    // `recordingFolder` names the folder being recorded, which is never pruned.
    explicit MeetingReports(MeetingList::RecordingFolder recordingFolder, QObject* parent = nullptr);
    ~MeetingReports() override;

    // Shows `folder`'s meeting (none: the one shown, else the newest with a report) in the
    // window, which comes to the front.
    void open(std::optional<QString> folder = std::nullopt);
    // Removes the meeting; when it was shown, the first one left is shown instead.
    void deleteMeeting(const QString& folder);
    void reloadList();
    // Deletes every meeting folder past the newest `meetingsKept`.
    void removeOldMeetings();

    MeetingList& list() { return list_; }
    // Made by the first open.
    QWidget* window() const { return window_.get(); }
    MeetingWindowView* view() const { return view_; }

private:
    MeetingList::RecordingFolder recordingFolder_;
    MeetingList list_;
    std::unique_ptr<QWidget> window_;
    MeetingWindowView* view_ = nullptr;
};

}  // namespace quillmore
