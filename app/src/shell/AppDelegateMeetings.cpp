// The delegate's side of meetings: starting and stopping the recorder from the panel, from other
// programs' commands, and by itself when the machine sleeps or the screen locks; the panel's
// meeting block and the recording clock follow.
#include "shell/AppDelegate.h"

#include "core/Log.h"
#include "meetings/MeetingStore.h"
#include "panel/MenuPanelView.h"
#include "platform/AudioPlayer.h"
#include "platform/Clock.h"
#include "platform/MeetingCommands.h"
#include "platform/SessionEvents.h"
#include "shell/MeetingCommand.h"

#include <QPointer>

namespace quillmore {

namespace {

// Without a sound output no line plays.
class NoSoundOutput final : public AudioPlayer {
public:
    // Returning false tells the caller that playback did not start.
    bool play(const QString&, double) override { return false; }
    void stop() override {}
};

}  // namespace

MeetingReports& AppDelegate::meetingReports() {
    if (meetingReports_) return *meetingReports_;
    // Static, because the reports are handed a reference to it that must stay valid after this
    // call returns.
    static NoSoundOutput noSound;
    // A copy, so that neither the fallback below nor the later move changes services_.
    MeetingReportModel::Transcribe transcribe = services_.transcribeMeeting;
    if (!transcribe)
        transcribe = [](const QString&, MeetingTranscriber::Progress, std::function<void(MeetingTranscriber::Result)> done) {
            // Completes at once with noModel, before the call returns, so processing a meeting
            // ends in an error rather than in a call to an empty function.
            done(MeetingError::noModel);
        };
    meetingReports_ = std::make_unique<MeetingReports>(MeetingReports::Services{
        std::move(transcribe), engine_, services_.settings,
        services_.audioPlayer ? *services_.audioPlayer : static_cast<AudioPlayer&>(noSound), services_.scheduler,
        services_.clock, notificationAccess_,
        [this]() -> std::optional<QString> {
            // Evaluated on each call, because the reports are made before the recorder is:
            // setUpMeetings calls meetingReports() first. Without a recorder, or with an idle one,
            // no folder is reported as being recorded.
            if (meeting_ && meeting_->isRecording()) return meeting_->folder();
            return std::nullopt;
        },
        services_.pasteboard});
    QPointer<AppDelegate> self(this);
    meetingReports_->onStatus = [self](std::optional<MeetingStatus> status) {
        if (self) self->panelModel_.setMeetingStatus(std::move(status));
    };
    return *meetingReports_;
}

// Clears out old audio and old meetings first, whether or not this machine can record, then wires
// the recorder if its services exist, and last opens the command channel.
void AppDelegate::setUpMeetings() {
    MeetingStore::removeOldAudio(services_.clock.now());
    meetingReports().removeOldMeetings();
    // All three sound services are needed. If one is missing, meeting_ stays null, and the start
    // and stop methods below return early on that.
    if (services_.audioDevices && services_.audioCapture && services_.audioFiles) {
        microphones_ = std::make_unique<Microphones>(*services_.audioDevices, services_.settings);
        // Takes *microphones_, so the microphones must be made before the recorder.
        meeting_ = std::make_unique<MeetingRecorder>(*services_.audioCapture, *services_.audioFiles,
                                                     *services_.audioDevices, *microphones_, services_.clock);
        panelModel_.setMeetingAvailable(true);
        if (panel_) panel_->view().setMicrophones(microphones_.get());
        // The recording clock is driven from the panel model alone: starting and stopping only set
        // meetingStarted there, and this connection passes it on.
        connect(&panelModel_, &MenuPanelModel::changed, this, [this] { setRecordingSince(panelModel_.meetingStarted()); });
        QPointer<AppDelegate> self(this);
        services_.sessionEvents.onWillSleep = [self] {
            if (self) self->stopMeetingForSleep();
        };
        services_.sessionEvents.onScreenLocked = [self] {
            if (self) self->stopMeetingForLock();
        };
        panelModel_.toggleMeeting = [self] {
            if (!self || !self->meeting_) return;
            if (self->meeting_->isRecording())
                self->stopMeeting();
            else
                self->startMeeting();
        };
    }
    // The meetings window lists past meetings with or without a recorder.
    QPointer<AppDelegate> self(this);
    panelModel_.openReport = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        self->meetingReports().open();
    };
    // The returned text is the error answer to the sender; no value means the command was
    // accepted.
    services_.meetingCommands.onCommand = [this](const QString& command) { return meetingCommand(command); };
    // Called after the handler is set, so that a command arriving at once finds it. A failure is
    // only logged, and meetings stay usable from the panel.
    if (!services_.meetingCommands.listen()) Log::info("meeting commands: the session bus channel could not be opened");
}

// An accepted command need not have changed anything: "start" during a recording, or without a
// recorder, also returns no error. Only unparsable text and an open that finds no report are
// answered with a message.
std::optional<QString> AppDelegate::meetingCommand(const QString& text) {
    const auto command = MeetingCommand::parse(text, MeetingStore::meetingsFolder());
    if (!command) return "Unknown meeting command: " + text;
    switch (command->action) {
        case MeetingCommand::Action::start: startMeeting(); break;
        case MeetingCommand::Action::stop: stopMeeting(); break;
        case MeetingCommand::Action::open:
            if (!meetingReports().open()) return QString(noReportToOpen);
            break;
        // Sleep and lock run the same methods as the session events, so they leave the same notes
        // in the panel.
        case MeetingCommand::Action::sleep: stopMeetingForSleep(); break;
        case MeetingCommand::Action::lock: stopMeetingForLock(); break;
        case MeetingCommand::Action::process: meetingReports().process(command->folder, true); break;
    }
    return std::nullopt;
}

void AppDelegate::startMeeting() {
    if (!meeting_ || meeting_->isRecording()) return;
    // The sound tap records the meeting; live subtitles end first.
    if (subtitles_ && subtitles_->model().isOn()) subtitles_->stop(true);
    QPointer<AppDelegate> self(this);
    // The panel is updated only once the recorder calls back. A message becomes the panel's note;
    // without one, the empty string clears a note left by an earlier meeting.
    meeting_->start([self](std::optional<QString> message) {
        if (!self) return;
        self->panelModel_.setMeetingStarted(self->meeting_->startedAt());
        self->panelModel_.setMeetingNote(message.value_or(QString()));
        self->meetingReports().reloadList();
    });
}

// The panel is reset even when stop() gives no folder; only a returned folder is processed.
void AppDelegate::stopMeeting() {
    if (!meeting_) return;
    const std::optional<QString> folder = meeting_->stop();
    panelModel_.setMeetingStarted(std::nullopt);
    panelModel_.setMeetingNote({});
    if (!folder) return;
    // Runs after stop(), which supplies the folder, and before the pruning of old meetings.
    meetingReports().process(*folder, false);
    meetingReports().removeOldMeetings();
}

void AppDelegate::stopMeetingForSleep() {
    // Without this check, a computer going to sleep with no meeting running would still show the
    // note below.
    if (!meeting_ || !meeting_->isRecording()) return;
    Log::info("meeting: the computer is going to sleep, stopping the recording");
    stopMeeting();
    // Set after stopMeeting(), which empties the note; in the other order the explanation would be
    // wiped at once.
    panelModel_.setMeetingNote("Recording stopped when your computer went to sleep.");
}

void AppDelegate::stopMeetingForLock() {
    // When sleep has already ended the recording, a lock that follows returns here and the sleep
    // note stays.
    if (!meeting_ || !meeting_->isRecording()) return;
    Log::info("meeting: the screen was locked, stopping the recording");
    stopMeeting();
    panelModel_.setMeetingNote("Recording stopped when you locked your screen.");
}

}  // namespace quillmore
