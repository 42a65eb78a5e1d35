/*
 * Records meetings and passes each finished recording on to the reports, driven by the panel, by
 * commands from other programs, and by the computer sleeping or the screen being locked. setUp()
 * creates the recorder only if sound devices, capture and files are all available; the reports
 * work without it. Every way of ending a recording goes through stop(), which clears the panel and
 * starts the processing of the folder. The panel model carries the state, and the tray icon
 * follows it.
 */
#include "shell/MeetingsFeature.h"

#include "base/Log.h"
#include "engine/EngineClient.h"
#include "meetings/MeetingStore.h"
#include "panel/MenuPanelModel.h"
#include "platform/AudioPlayer.h"
#include "platform/Clock.h"
#include "platform/MeetingCommands.h"
#include "platform/SessionEvents.h"
#include "shell/MeetingCommand.h"
#include "shell/SubtitlesFeature.h"
#include "shell/TrayIcon.h"

#include <QPointer>

namespace quillmore {

namespace {

// Without a sound output no line plays.
class NoSoundOutput final : public AudioPlayer {
public:
    bool play(const QString&, double) override { return false; }
    void stop() override {}
};

}  // namespace

MeetingsFeature::MeetingsFeature(FeatureServices services, SubtitlesFeature& subtitles, QObject* parent)
    : QObject(parent), services_(std::move(services)), subtitles_(subtitles) {}

MeetingsFeature::~MeetingsFeature() = default;

MeetingReports& MeetingsFeature::reports() {
    if (reports_) return *reports_;
    const ShellServices& platform = services_.platform;
    // Static because the reports are given a reference to it, which must stay valid for as long as
    // they exist.
    static NoSoundOutput noSound;
    MeetingReportModel::Transcribe transcribe = platform.transcribeMeeting;
    // Without a transcriber the request is answered at once with noModel, so the caller still gets
    // its result instead of waiting for one that never comes.
    if (!transcribe)
        transcribe = [](const QString&, MeetingTranscriber::Progress, std::function<void(MeetingTranscriber::Result)> done) {
            done(MeetingError::noModel);
        };
    reports_ = std::make_unique<MeetingReports>(MeetingReports::Services{
        std::move(transcribe), services_.engine, platform.settings,
        platform.audioPlayer ? *platform.audioPlayer : static_cast<AudioPlayer&>(noSound), platform.scheduler,
        platform.clock, services_.notificationAccess,
        [this]() -> std::optional<QString> {
            // Checked at each call, not when the reports are made: setUp() makes them before the
            // recorder exists, and they may also live without one.
            if (recorder_ && recorder_->isRecording()) return recorder_->folder();
            return std::nullopt;
        },
        platform.pasteboard});
    // The feature owns the reports, so their callbacks may capture it.
    reports_->onStatus = [this](std::optional<MeetingStatus> status) {
        services_.panelModel.setMeetingStatus(std::move(status));
    };
    return *reports_;
}

void MeetingsFeature::setUp() {
    ShellServices& platform = services_.platform;
    MenuPanelModel& panel = services_.panelModel;
    MeetingStore::removeOldAudio(platform.clock.now());
    reports().removeOldMeetings();
    QPointer<MeetingsFeature> self(this);
    // All three services are needed. If one is missing, recorder_ stays null, the panel is not
    // told that meetings are available, and start() and stop() return without doing anything.
    if (platform.audioDevices && platform.audioCapture && platform.audioFiles) {
        microphones_ = std::make_unique<Microphones>(*platform.audioDevices, platform.settings);
        recorder_ = std::make_unique<MeetingRecorder>(*platform.audioCapture, *platform.audioFiles,
                                                      *platform.audioDevices, *microphones_, platform.clock);
        panel.setMeetingAvailable(true);
        // The icon is updated from the model at its changes, so start() and stop() only set the
        // start time in the model and need not touch the icon.
        connect(&panel, &MenuPanelModel::changed, this,
                [this] { services_.trayIcon.setRecordingSince(services_.panelModel.meetingStarted()); });
        platform.sessionEvents.onWillSleep = [self] {
            if (self) self->stopForSleep();
        };
        platform.sessionEvents.onScreenLocked = [self] {
            if (self) self->stopForLock();
        };
        panel.toggleMeeting = [self] {
            if (!self || !self->recorder_) return;
            if (self->recorder_->isRecording())
                self->stop();
            else
                self->start();
        };
    }
    // The meetings window lists past meetings with or without a recorder.
    panel.openReport = [self] {
        if (!self) return;
        self->services_.hidePanel();
        self->reports().open();
    };
    platform.meetingCommands.onCommand = [this](const QString& text) { return command(text); };
    if (!platform.meetingCommands.listen()) Log::info("meeting commands: the session bus channel could not be opened");
}

// Returns the message for the sender, or nothing when the command was accepted. Accepted does not
// mean that something happened: "start" during a recording is ignored and still returns nothing.
// Words are compared exactly, so "Start" is answered as unknown.
std::optional<QString> MeetingsFeature::command(const QString& text) {
    const auto command = MeetingCommand::parse(text, MeetingStore::meetingsFolder());
    if (!command) return "Unknown meeting command: " + text;
    switch (command->action) {
        case MeetingCommand::Action::start: start(); break;
        case MeetingCommand::Action::stop: stop(); break;
        case MeetingCommand::Action::open:
            // The one command whose failure is reported back, because open() tells whether there
            // was a report to show.
            if (!reports().open()) return QString(noReportToOpen);
            break;
        case MeetingCommand::Action::sleep: stopForSleep(); break;
        case MeetingCommand::Action::lock: stopForLock(); break;
        case MeetingCommand::Action::process: reports().process(command->folder, true); break;
    }
    return std::nullopt;
}

void MeetingsFeature::start() {
    if (!recorder_ || recorder_->isRecording()) return;
    // The sound tap records the meeting; live subtitles end first.
    if (SubtitlesController* subtitles = subtitles_.made(); subtitles && subtitles->model().isOn())
        subtitles->stop(true);
    QPointer<MeetingsFeature> self(this);
    recorder_->start([self](std::optional<QString> message) {
        if (!self) return;
        // The start time is read from the recorder, not from the clock, so the panel shows what
        // the recorder itself holds. Without a message the note becomes empty, which also removes
        // one left by an earlier recording.
        self->services_.panelModel.setMeetingStarted(self->recorder_->startedAt());
        self->services_.panelModel.setMeetingNote(message.value_or(QString()));
        self->reports().reloadList();
    });
}

void MeetingsFeature::stop() {
    if (!recorder_) return;
    // No folder means that there is no recording to process. The panel has been cleared by the
    // time the method returns for that reason.
    const std::optional<QString> folder = recorder_->stop();
    services_.panelModel.setMeetingStarted(std::nullopt);
    services_.panelModel.setMeetingNote({});
    if (!folder) return;
    reports().process(*folder, false);
    reports().removeOldMeetings();
}

// The test for a running recording keeps an earlier note in place. If the screen is locked and the
// computer then goes to sleep, the lock stops the recording, this method finds nothing to stop,
// and the note about the lock remains.
void MeetingsFeature::stopForSleep() {
    if (!recorder_ || !recorder_->isRecording()) return;
    Log::info("meeting: the computer is going to sleep, stopping the recording");
    stop();
    // Set after stop(), which empties the note; the other way round the explanation would be lost.
    // stopForLock() keeps the same order.
    services_.panelModel.setMeetingNote("Recording stopped when your computer went to sleep.");
}

void MeetingsFeature::stopForLock() {
    if (!recorder_ || !recorder_->isRecording()) return;
    Log::info("meeting: the screen was locked, stopping the recording");
    stop();
    services_.panelModel.setMeetingNote("Recording stopped when you locked your screen.");
}

}  // namespace quillmore
