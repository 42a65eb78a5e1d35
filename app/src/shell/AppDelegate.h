// The application delegate: the one object that owns the engine client, the tray icon and the
// app's long-lived controllers, fills the services the features install themselves from, runs
// the launch and quit sequences, and pauses checking (also until a set time). Main thread only.
#pragma once

#include "base/NotificationAccess.h"
#include "cards/OpenCard.h"
#include "chat/ChatWindowController.h"
#include "checking/LanguageGate.h"
#include "engine/EngineClient.h"
#include "engine/ModelState.h"
#include "login/LaunchAtLogin.h"
#include "network/NetworkActivityWindowController.h"
#include "onboarding/SetupController.h"
#include "panel/MenuPanelModel.h"
#include "practice/PracticeWindowController.h"
#include "progress/ProgressWindowController.h"
#include "reminders/Reminders.h"
#include "settings/SettingsWindowController.h"
#include "shell/CardsFeature.h"
#include "shell/CheckingFeature.h"
#include "shell/FeatureServices.h"
#include "shell/MeetingsFeature.h"
#include "shell/PanelFeature.h"
#include "shell/ShellServices.h"
#include "shell/SubtitlesFeature.h"
#include "shell/TrayIcon.h"
#include "shortcuts/HotkeyStore.h"
#include "updates/Updater.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillmore {

class AppDelegate : public QObject {
    Q_OBJECT

public:
    // A pause end further off is re-checked at this interval, since timers count running time
    // and the pause ends at a time on the wall clock.
    static constexpr std::chrono::milliseconds longestPauseWait{std::chrono::hours(1)};

    // Makes the engine client, the notification access, the login item and the updater; starts
    // nothing.
    explicit AppDelegate(ShellServices services, QObject* parent = nullptr);

    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    // Steps of the quit sequence that must reach the engine before it is stopped (the checking
    // card and the standing fixes), run in the order they were added.
    void addQuitStepBeforeEngineStops(std::function<void()> step);

    // Text-field checking, started once the desktop's accessibility service is on; a second
    // start does nothing.
    CheckingFeature& checking() { return checking_; }
    void startCoordinator();

    TrayIcon& trayIcon() { return trayIcon_; }
    // Pausing checking, until a time or (without one) until resumed.
    void pause(std::optional<QDateTime> until);
    void resume();
    void schedulePauseEnd();
    void endExpiredPause();

    // The menu panel, opened from the tray icon.
    PanelFeature& menuPanel() { return panel_; }
    // The meeting recorder and the meetings window.
    MeetingsFeature& meetings() { return meetings_; }
    MenuPanelModel& panelModel() { return panelModel_; }
    // What every window knows of the model: fed by the engine's status and the download; its
    // openSettings shows the AI model pane.
    ModelState& modelState() { return modelState_; }
    // The number of practice items due, as last learnt.
    qint64 dueCount() const { return dueCount_; }
    // Asks the engine for the due count and shows it on the badge.
    void refreshDue();
    // The practice reminders and the due badge; made on first use.
    Reminders& reminders();
    // The explain card, its button, read-aloud and the rewrite card.
    CardsFeature& cards() { return cards_; }
    // The practice window's controller, made on first use; closing the window and each graded
    // answer refresh the due count.
    PracticeWindowController& practice();
    // The practice chat's window controller, made on first use and kept for the run.
    ChatWindowController& chat();
    // The progress window's controller, made on first use; its model owns the lesson window,
    // and its practice button opens the practice window for all skills.
    ProgressWindowController& progress();
    // The bindings of the global shortcuts, made on first use; the shortcuts are grabbed once
    // checking starts.
    HotkeyStore& hotkeyStore();
    // Live subtitles, made on first use; none without the sound services and live recognition.
    SubtitlesController* subtitles() { return subtitles_.subtitles(); }
    // The settings window, made on first need; "Show Setup Again" reopens the first-run setup.
    SettingsWindowController& settingsWindow();
    // None without a request log and a connection sampler.
    NetworkActivityWindowController* networkActivity();
    // The first-run setup, made at launch; none without its window services.
    SetupController* setup() { return setup_.get(); }

    EngineClient& engine() { return engine_; }
    NotificationAccess& notificationAccess() { return notificationAccess_; }
    LaunchAtLogin& launchAtLogin() { return launchAtLogin_; }
    Updater& updater() { return updater_; }
    bool isPauseTimerSet() const { return pauseTimerSet_; }

private:
    void setUpPanelActions();
    // The model state's view of the download, after each of its changes.
    void feedModelDownload();
    // The due count, as learnt, on the badge.
    void showDue(qint64 count);

    ShellServices services_;
    EngineClient engine_;
    // Before the windows and cards that read it, so that it outlives them.
    ModelState modelState_;
    NotificationAccess notificationAccess_;
    LaunchAtLogin launchAtLogin_;
    Updater updater_;
    TrayIcon trayIcon_;
    // Between the tray icon, whose button it badges, and the features, whose changes reach the
    // badge through the icon: it outlives them and not the icon.
    std::unique_ptr<Reminders> reminders_;
    ScheduledWork pauseTimer_;
    bool pauseTimerSet_ = false;
    std::vector<std::function<void()>> quitStepsBeforeEngineStops_;

    // Before the features, whose shortcuts and cards it outlives.
    std::unique_ptr<HotkeyStore> hotkeyStore_;
    // Before the cards that open through it.
    OpenCard openCard_;
    CachedLanguageGate languageGate_;
    MenuPanelModel panelModel_;
    // What every feature below is installed with.
    FeatureServices features_;
    // Before the cards, which read the fields through its accessibility helpers.
    CheckingFeature checking_;
    CardsFeature cards_;
    SubtitlesFeature subtitles_;
    MeetingsFeature meetings_;
    PanelFeature panel_;
    std::unique_ptr<PracticeWindowController> practice_;
    std::unique_ptr<ChatWindowController> chat_;
    std::unique_ptr<ProgressWindowController> progress_;
    std::unique_ptr<SettingsWindowController> settingsWindow_;
    std::unique_ptr<NetworkActivityWindowController> networkActivity_;
    std::unique_ptr<SetupController> setup_;
    // The engine was ready once, and has gone away since.
    bool engineWasReady_ = false;
    bool engineLost_ = false;
    qint64 dueCount_ = 0;
};

}  // namespace quillmore
