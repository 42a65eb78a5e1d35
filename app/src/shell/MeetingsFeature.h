// Meetings: the recorder, started and stopped from the panel, from other programs' commands, and
// by itself when the machine sleeps or the screen locks, and the meetings window; the panel's
// meeting block and the icon's recording clock follow.
#pragma once

#include "meetings/MeetingRecorder.h"
#include "meetings/Microphones.h"
#include "meetings/reports/MeetingReports.h"
#include "shell/FeatureServices.h"

#include <QObject>

#include <memory>
#include <optional>

namespace quillmore {

class SubtitlesFeature;

class MeetingsFeature : public QObject {
    Q_OBJECT

public:
    // The answer to "open" while no meeting has a report to show.
    static constexpr const char* noReportToOpen = "There is no meeting report to open yet.";

    MeetingsFeature(FeatureServices services, SubtitlesFeature& subtitles, QObject* parent = nullptr);
    ~MeetingsFeature() override;

    // Removes old meeting audio and surplus meetings, makes the recorder when the sound services
    // are there, and listens for meeting commands, sleep and the screen lock.
    void setUp();
    // Start or stop a recording (the panel's Record link, the "start" and "stop" commands).
    void start();
    void stop();
    // Stop a running recording with a note in the panel.
    void stopForSleep();
    void stopForLock();

    // None without the sound services.
    MeetingRecorder* recorder() { return recorder_.get(); }
    Microphones* microphones() { return microphones_.get(); }
    // The meetings window and its list; made on first use.
    MeetingReports& reports();

private:
    // What a meeting command does; none when it was taken, else why not.
    std::optional<QString> command(const QString& text);

    FeatureServices services_;
    SubtitlesFeature& subtitles_;
    std::unique_ptr<Microphones> microphones_;
    std::unique_ptr<MeetingRecorder> recorder_;
    std::unique_ptr<MeetingReports> reports_;
};

}  // namespace quillmore
