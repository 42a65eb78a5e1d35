// The application delegate: the one object that owns the engine client, the tray icon and the
// app's long-lived controllers, runs the launch and quit sequences, and keeps the icon's state:
// resting, paused (also until a set time), the busy animation and the recording form.
// Later parts of the app add their controllers and wiring here. Main thread only.
#pragma once

#include "cards/CorrectionPanelController.h"
#include "cards/ExplainButtonController.h"
#include "cards/ExplainController.h"
#include "cards/FocusedFieldSelection.h"
#include "cards/OpenCard.h"
#include "cards/RewriteController.h"
#include "cards/Speaker.h"
#include "cards/SuggestionCardController.h"
#include "checking/ActivityPanelWindow.h"
#include "checking/BadgePanel.h"
#include "core/CheckingParts.h"
#include "checking/Coordinator.h"
#include "checking/FixFlashPanel.h"
#include "checking/AccessHint.h"
#include "core/HotkeyStore.h"
#include "core/Hotkeys.h"
#include "checking/LanguageGate.h"
#include "checking/PendingFixes.h"
#include "core/EngineClient.h"
#include "core/ModelState.h"
#include "core/RepeatingTimer.h"
#include "meetings/MeetingRecorder.h"
#include "meetings/reports/MeetingReports.h"
#include "meetings/Microphones.h"
#include "network/NetworkActivityWindowController.h"
#include "onboarding/SetupController.h"
#include "panel/MenuPanelController.h"
#include "panel/MenuPanelModel.h"
#include "platform/Diarizer.h"
#include "chat/ChatWindowController.h"
#include "practice/PracticeWindowController.h"
#include "progress/ProgressWindowController.h"
#include "reminders/Reminders.h"
#include "settings/SettingsWindowController.h"
#include "widgets/AppMark.h"
#include "login/LaunchAtLogin.h"
#include "core/NotificationAccess.h"
#include "widgets/StatusButton.h"
#include "updates/Updater.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitlesController.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quillmore {

class Accessibility;
class AccessibilitySettings;
class AudioCapture;
class AudioPlayer;
class AudioDevices;
class AudioFiles;
class Beep;
class Clock;
class ConnectionSampler;
class FileReveal;
class GlobalHotkeys;
class InputMonitor;
class LanguageRecognizer;
class LiveTranscription;
class LoginItemService;
class MeetingCommands;
class ModelDownload;
class Notifications;
class Pasteboard;
class Scheduler;
class SessionEvents;
class Settings;
class StatusItem;
class SyntheticKeys;
class TimeChanges;
class UpdateFramework;
class WindowOps;
class Workspace;

// The platform services the shell is made with: the real ones in the app, fakes in tests.
struct ShellServices {
    Settings& settings;
    Clock& clock;
    Scheduler& scheduler;
    StatusItem& statusItem;
    Notifications& notifications;
    LoginItemService& loginItem;
    SessionEvents& sessionEvents;
    UpdateFramework* updateFramework;  // none when the build names no update feed
    InputMonitor& input;
    TimeChanges& timeChanges;
    MeetingCommands& meetingCommands;
    Workspace& workspace;
    Accessibility& accessibility;
    Pasteboard& pasteboard;
    SyntheticKeys& keys;
    Beep& beep;
    FileReveal& fileReveal;
    // Makes a speech synthesizer for read-aloud, when it is first needed.
    std::function<std::unique_ptr<SpeechSynthesizer>()> speechSynthesizer;
    LanguageRecognizer& languageRecognizer;
    // The desktop's global shortcuts; none: the shortcuts are not grabbed.
    GlobalHotkeys* globalHotkeys = nullptr;
    // The language model's download; none: no model is downloaded and the panel shows no card.
    ModelDownload* modelDownload = nullptr;
    // Where the app's network requests are recorded; none: they are not.
    NetworkLog* networkLog = nullptr;
    // The sound server's devices, recording and sound files; without all three there is no
    // meeting recorder.
    AudioDevices* audioDevices = nullptr;
    AudioCapture* audioCapture = nullptr;
    AudioFiles* audioFiles = nullptr;
    // Reads the app's open connections for the "Network activity" window; with the log, the
    // privacy pane opens that window.
    ConnectionSampler* connectionSampler = nullptr;
    // Live speech recognition; none: no live subtitles.
    LiveTranscription* liveTranscription = nullptr;
    // The setup window's window operations and the desktop's accessibility settings; without
    // both there is no first-run setup.
    WindowOps* windows = nullptr;
    AccessibilitySettings* accessibilitySettings = nullptr;
    // Separates the voices of live subtitles; none: captions get no speaker labels.
    std::function<std::unique_ptr<Diarizer>()> diarizer;
    // Turns a finished meeting's recordings into its transcript; none: a report fails at once, as
    // without a speech model.
    MeetingReportModel::Transcribe transcribeMeeting;
    // Plays a transcript line back from its recording; none: no line plays.
    AudioPlayer* audioPlayer = nullptr;
};

class AppDelegate : public QObject {
    Q_OBJECT

public:
    // Timing of the icon's animations.
    static constexpr std::chrono::milliseconds busyFrameInterval{83};  // twelve frames a second
    static constexpr std::chrono::milliseconds clockInterval{1000};
    // A pause end further off is re-checked at this interval, since timers count running time
    // and the pause ends at a time on the wall clock.
    static constexpr std::chrono::milliseconds longestPauseWait{std::chrono::hours(1)};
    // How often access to other applications' fields is looked for until it is there.
    static constexpr std::chrono::milliseconds permissionInterval{1500};

    // Makes the engine client, the notification access, the login item and the updater; starts
    // nothing.
    explicit AppDelegate(ShellServices services, QObject* parent = nullptr);

    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    // Steps of the quit sequence that must reach the engine before it is stopped (the checking
    // coordinator's card and pending feedback), run in the order they were added.
    void addQuitStepBeforeEngineStops(std::function<void()> step);

    // Text-field checking: the coordinator (made on first use) and its start once the desktop's
    // accessibility service is on; a second start does nothing.
    Coordinator& coordinator();
    void startCoordinator();
    bool isCheckingStarted() const { return started_; }
    bool isWaitingForPermission() const { return permissionTimer_.isActive(); }

    // The tray icon.
    void showIcon(MarkImagePtr image);
    void setBusy(bool busy);
    // Pausing checking, until a time or (without one) until resumed.
    void pause(std::optional<QDateTime> until);
    void resume();
    void schedulePauseEnd();
    void endExpiredPause();
    // The start of the meeting being recorded, none when none is; the icon shows its recording
    // form with the running time while one is.
    void setRecordingSince(std::optional<QDateTime> since);

    // The menu panel: the tray icon's click opens or closes it; refreshPanel brings its model up
    // to date and asks the engine for fresh numbers just before it opens.
    void togglePanel();
    // Opens the panel, or leaves it open (a later launch of the app asks for it).
    void showPanel();
    void refreshPanel();
    // Asks the engine for its model status, again every 2 seconds while the model loads.
    void pollStatus();
    // Removes old meeting audio and surplus meetings, makes the recorder when the sound services
    // are there, and listens for meeting commands, sleep and the screen lock.
    void setUpMeetings();
    // The answer to "open" while no meeting has a report to show.
    static constexpr const char* noReportToOpen = "There is no meeting report to open yet.";
    // Start or stop a recording (the panel's Record link, the "start" and "stop" commands).
    void startMeeting();
    void stopMeeting();
    // Stop a running recording with a note in the panel.
    void stopMeetingForSleep();
    void stopMeetingForLock();
    // None without the sound services.
    MeetingRecorder* meeting() { return meeting_.get(); }
    Microphones* microphones() { return microphones_.get(); }
    // The meetings window and its list; made on first use.
    MeetingReports& meetingReports();
    MenuPanelModel& panelModel() { return panelModel_; }
    // Made on first use.
    MenuPanelController& panel();
    // The engine's model status as last reported ("starting" until then).
    const QString& llmStatus() const { return llmStatus_; }
    // What every window knows of the model: fed by the engine's status and the download; its
    // openSettings shows the AI model pane.
    ModelState& modelState() { return modelState_; }
    // The number of practice items due, as last learnt.
    qint64 dueCount() const { return dueCount_; }
    // Asks the engine for the due count and shows it on the badge.
    void refreshDue();
    // The practice reminders and the due badge; made on first use.
    Reminders& reminders();
    // The explain card, its button and read-aloud; made on first use.
    ExplainController& explainer();
    ExplainButtonController& explainButton();
    Speaker& speaker();
    FocusedFieldSelection& fieldSelection();
    // The practice window's controller, made on first use; closing the window and each graded
    // answer refresh the due count.
    PracticeWindowController& practice();
    // The practice chat's window controller, made on first use and kept for the run.
    ChatWindowController& chat();
    // The progress window's controller, made on first use; its model owns the lesson window,
    // and its practice button opens the practice window for all skills.
    ProgressWindowController& progress();
    // The rewrite card; made on first use. The rewrite hot key and the panel's tile call start().
    RewriteController& rewriter();
    // The bindings of the global shortcuts, made on first use; the shortcuts are grabbed once
    // checking starts.
    HotkeyStore& hotkeyStore();
    Hotkeys* hotkeys() { return hotkeys_.get(); }
    // Live subtitles, made on first use; none without the sound services and live recognition.
    SubtitlesController* subtitles();
    // Starts subtitles of all sound when they were on at the last quit.
    void restoreSubtitles();
    // The settings window, made on first need; "Show Setup Again" reopens the first-run setup.
    SettingsWindowController& settingsWindow();
    // None without a request log and a connection sampler.
    NetworkActivityWindowController* networkActivity();
    // The first-run setup, made at launch; none without its window services.
    SetupController* setup() { return setup_.get(); }

    // The resting icon: the paused symbol while paused, else the mark.
    MarkImagePtr restingIcon() const;
    static const MarkImagePtr& idleIcon();
    static const MarkImagePtr& pausedIcon();

    EngineClient& engine() { return engine_; }
    NotificationAccess& notificationAccess() { return notificationAccess_; }
    LaunchAtLogin& launchAtLogin() { return launchAtLogin_; }
    Updater& updater() { return updater_; }
    // Made during launch.
    StatusButton* statusButton() { return statusButton_.get(); }
    bool isBusy() const { return busyTimer_.isActive(); }
    int busyFrame() const { return busyFrame_; }
    bool isPauseTimerSet() const { return pauseTimerSet_; }
    const std::optional<QDateTime>& recordingSince() const { return recordingSince_; }
    bool isClockRunning() const { return clockTimer_.isActive(); }

private:
    // What a meeting command does; none when it was taken, else why not.
    std::optional<QString> meetingCommand(const QString& command);
    void showRestingIcon();
    void setUpPanelActions();
    // A card's model request went out (true) or came back (false); the icon is busy meanwhile.
    void cardBusy(bool busy);
    // The model state's view of the download, after each of its changes.
    void feedModelDownload();

    ShellServices services_;
    EngineClient engine_;
    // Before the windows and cards that read it, so that it outlives them.
    ModelState modelState_;
    NotificationAccess notificationAccess_;
    LaunchAtLogin launchAtLogin_;
    Updater updater_;
    std::unique_ptr<StatusButton> statusButton_;

    RepeatingTimer busyTimer_;
    int busyFrame_ = 0;
    std::optional<QDateTime> recordingSince_;
    RepeatingTimer clockTimer_;
    MarkImagePtr lastIcon_;
    ScheduledWork pauseTimer_;
    bool pauseTimerSet_ = false;
    // The notched form of each base icon, made once.
    std::map<MarkImagePtr, MarkImagePtr> recordingIcons_;
    std::vector<std::function<void()>> quitStepsBeforeEngineStops_;

    EngineClientChecking checkingEngine_;
    // Before the cards that open through it.
    OpenCard openCard_;
    std::unique_ptr<SuggestionCardController> card_;
    std::unique_ptr<BadgePanel> badge_;
    std::unique_ptr<ActivityPanelWindow> activity_;
    std::unique_ptr<PendingFixes> pendingFixes_;
    CachedLanguageGate languageGate_;
    std::unique_ptr<AccessHintController> accessHint_;
    std::unique_ptr<FixFlashPanel> fixFlash_;
    std::unique_ptr<CorrectionPanelController> correction_;
    std::unique_ptr<Coordinator> coordinator_;
    RepeatingTimer permissionTimer_;
    bool started_ = false;

    MenuPanelModel panelModel_;
    std::unique_ptr<MenuPanelController> panel_;
    std::unique_ptr<Reminders> reminders_;
    std::unique_ptr<FocusedFieldSelection> fieldSelection_;
    std::unique_ptr<ExplainController> explainer_;
    std::unique_ptr<ExplainButtonController> explainButton_;
    std::unique_ptr<Speaker> speaker_;
    std::unique_ptr<RewriteController> rewriter_;
    std::unique_ptr<Microphones> microphones_;
    std::unique_ptr<MeetingRecorder> meeting_;
    std::unique_ptr<MeetingReports> meetingReports_;
    std::unique_ptr<PracticeWindowController> practice_;
    std::unique_ptr<ChatWindowController> chat_;
    std::unique_ptr<ProgressWindowController> progress_;
    std::unique_ptr<HotkeyStore> hotkeyStore_;
    std::unique_ptr<Hotkeys> hotkeys_;
    std::unique_ptr<SettingsWindowController> settingsWindow_;
    std::unique_ptr<NetworkActivityWindowController> networkActivity_;
    std::unique_ptr<SubtitleSettings> subtitleSettings_;
    std::unique_ptr<SubtitlesController> subtitles_;
    std::unique_ptr<SetupController> setup_;
    // The icon is busy while a check or a card's request is under way.
    bool checkingBusy_ = false;
    // The engine was ready once, and has gone away since.
    bool engineWasReady_ = false;
    bool engineLost_ = false;
    int cardRequests_ = 0;
    QString llmStatus_ = "starting";
    int issueCount_ = 0;
    qint64 dueCount_ = 0;
};

}  // namespace quillmore
