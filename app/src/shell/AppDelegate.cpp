// The launch and quit sequences in their order, pausing checking, and the menu panel's actions.
#include "shell/AppDelegate.h"

#include "base/AppVersion.h"
#include "base/Log.h"
#include "lessons/LessonWindowController.h"
#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/GlobalHotkeys.h"
#include "platform/LoginItem.h"
#include "platform/Notifications.h"
#include "platform/Scheduler.h"
#include "platform/SessionEvents.h"
#include "platform/StatusItem.h"
#include "preferences/Settings.h"
#include "settings/ModelDownload.h"

#include <QCoreApplication>
#include <QPointer>

namespace quillmore {

// Owns the app's long-lived parts and carries them from launch to quit. Construction hands
// features_ callbacks as well as references, so the coordinator, the hotkey store and the settings
// window are looked up when a feature calls for them. applicationDidFinishLaunching() attaches the
// handlers, starts the engine and begins checking once accessibility is on. Accessors make the
// windows, the reminders and the hotkey store at first use. The pause lives in the settings, with
// one timer to end it. applicationWillTerminate() runs the quit steps while the engine still
// works, then stops it.
AppDelegate::AppDelegate(ShellServices services, QObject* parent)
    : QObject(parent),
      services_(services),
      engine_(services.settings, services.scheduler, services.clock),
      notificationAccess_(services.notifications),
      launchAtLogin_(services.loginItem, services.settings),
      updater_(services.updateFramework, services.networkLog),
      trayIcon_({services.settings, services.clock, services.scheduler, services.statusItem}),
      languageGate_(services.languageRecognizer),
      features_{services_,
                engine_,
                modelState_,
                panelModel_,
                trayIcon_,
                languageGate_,
                openCard_,
                notificationAccess_,
                [this]() -> Coordinator& { return checking_.coordinator(); },
                [this]() -> HotkeyStore& { return hotkeyStore(); },
                [this] { panel_.hide(); },
                [this](SettingsPane pane) { settingsWindow().show(pane); }},
      checking_(features_, cards_),
      cards_(features_),
      subtitles_(features_, cards_),
      meetings_(features_, subtitles_),
      panel_(features_, updater_, checking_, meetings_, subtitles_,
             {[this] { endExpiredPause(); }, [this](qint64 count) { showDue(count); }}) {}

// Handlers go in before the part that fires them starts: the status handler before the engine, the
// installed handler before the download, the practice and meeting handlers before the reminders.
// Moving a start up could lose its first event.
void AppDelegate::applicationDidFinishLaunching() {
    Log::info("Quillmore " + AppVersion::full() + " launched (" + QCoreApplication::applicationFilePath() + ")");
    // Qt's own text controls carry the editing commands with their usual keys, so the app
    // installs no menu of its own for them.
    trayIcon_.show();
    // A pause that ran out while the app was closed ends before the next end is timed, and both
    // come before the icon shows its resting look, which then matches the settings as they stand.
    endExpiredPause();
    schedulePauseEnd();
    trayIcon_.showResting();
    if (!services_.statusItem.isTrayAvailable())
        Log::info("no system tray is running; the icon appears when one starts");
    // Timers stand still while the machine sleeps: a pause that ended meanwhile ends at wake.
    services_.sessionEvents.onDidWake = [this] {
        endExpiredPause();
        // The timer set before the sleep would come too late, so a pause that still runs is timed
        // anew from the clock.
        schedulePauseEnd();
        reminders().didWake();
    };
    services_.statusItem.onActivate = [this] { panel_.toggle(); };
    setUpPanelActions();
    meetings_.setUp();
    panel_.showMicrophones();
    subtitles_.restore();
    engine_.onStatusChange = [this] {
        // A field checked while the engine was gone is checked again as soon as it is back.
        const bool ready = engine_.isReady();
        // Traced: at first start the engine was not ready before, so engineLost_ stays false and
        // nothing is checked again. Ready, then gone sets it; further changes while it is gone
        // keep it set, although engineWasReady_ is false by then. Ready again calls
        // engineReturned() and clears it. The flags are updated after the test, which needs their
        // earlier values.
        if (ready && engineLost_ && checking_.isStarted()) checking_.coordinator().engineReturned();
        engineLost_ = !ready && (engineLost_ || engineWasReady_);
        engineWasReady_ = ready;
        panelModel_.setEngineGaveUp(engine_.hasGivenUp());
        panel_.pollStatus();
        refreshDue();
    };
    connect(&modelState_, &ModelState::changed, this, [this] { panelModel_.setAiModel(modelState_.view()); });
    // Also what the panel's setUpModel runs, which leaves the hiding of the panel to this.
    modelState_.openSettings = [this] {
        panel_.hide();
        settingsWindow().show(SettingsPane::model);
    };
    engine_.start();
    modelState_.setModelFile(engine_.modelPath().has_value());
    // Gives the model state its first values; the connection below covers later changes. It is
    // called without a download service too, to say that none can be started.
    feedModelDownload();
    if (ModelDownload* download = services_.modelDownload) {
        // A newly activated model reaches the engine by a restart, unless it already runs that file.
        QPointer<AppDelegate> self(this);
        // The download comes from the services and may outlive the delegate, hence the guarded
        // pointer in a handler it keeps.
        download->onInstalled = [self] {
            if (self && self->engine_.modelPath() != Settings::modelPath()) self->engine_.restart();
        };
        connect(download, &ModelDownload::changed, this, &AppDelegate::feedModelDownload);
        download->startIfNeeded();
    }
    if (updater_.isConfigured()) updater_.start();
    launchAtLogin_.applyDefault();
    QPointer<AppDelegate> self(this);
    reminders().onOpenPractice = [self] {
        if (self) self->practice().show(std::nullopt);
    };
    reminders().onOpenMeeting = [self](const QString& folder) {
        if (self) self->meetings_.reports().open(folder);
    };
    reminders().onDue = [self](qint64 count) {
        if (self) self->showDue(count);
    };
    trayIcon_.setBadge(&reminders().badge());
    reminders().start(trayIcon_.statusButton());

    // The first-run setup decides by itself whether it shows; checking starts once the desktop's
    // accessibility service is on, looked for again every 1.5 s until then.
    const bool trusted = services_.accessibility.isEnabled();
    // Without both services setup_ stays null, so whatever uses it later has to test it.
    if (services_.windows && services_.accessibilitySettings) {
        setup_ = std::make_unique<SetupController>(SetupControllerServices{
            services_.settings, services_.accessibility, *services_.accessibilitySettings, *services_.windows,
            services_.scheduler, hotkeyStore(), launchAtLogin_, modelState_, services_.modelDownload,
            SetupModel::systemLanguages()});
        setup_->onShowMenu = [self] {
            if (self) self->panel_.show();
        };
        setup_->launch(trusted);
    }
    // With access already on, checking starts here and the wait below is not entered.
    if (trusted) {
        startCoordinator();
        return;
    }
    // The setup hears of the granted access first, then checking starts.
    checking_.waitForAccess([this] {
        if (setup_) setup_->granted();
        startCoordinator();
    });
}

void AppDelegate::startCoordinator() {
    // A repeated call does nothing, which also keeps the quit step from being added twice.
    if (checking_.isStarted()) return;
    checking_.start();
    // Added here, not at launch, so quitting before checking has started flushes nothing.
    addQuitStepBeforeEngineStops([this] { checking_.flushBeforeQuit(); });
}

SettingsWindowController& AppDelegate::settingsWindow() {
    if (!settingsWindow_) {
        QPointer<AppDelegate> self(this);
        SettingsServices services{
            services_.settings,
            services_.workspace,
            hotkeyStore(),
            notificationAccess_,
            launchAtLogin_,
            updater_,
            services_.fileReveal,
            services_.beep,
            // The window lives no longer than the delegate that owns it.
            [this] { return std::make_unique<Speaker>(services_.speechSynthesizer(), services_.settings, languageGate_); },
            modelState_,
            services_.modelDownload,
            meetings_.microphones(),
            services_.networkLog,
            [this] {
                if (NetworkActivityWindowController* window = networkActivity()) window->show();
            },
        };
        // Without a setup the callback does nothing. The services built above are moved into the
        // controller, which keeps them as long as it lives.
        settingsWindow_ = std::make_unique<SettingsWindowController>(engine_, std::move(services), [self] {
            if (self && self->setup_) self->setup_->restart();
        });
    }
    return *settingsWindow_;
}

NetworkActivityWindowController* AppDelegate::networkActivity() {
    // Without a network log or a connection sampler nothing is made and the result is null, which
    // the settings window's callback tests for.
    if (!networkActivity_ && services_.networkLog && services_.connectionSampler)
        networkActivity_ = std::make_unique<NetworkActivityWindowController>(NetworkActivityWindowController::Services{
            *services_.connectionSampler, *services_.networkLog, services_.pasteboard, services_.scheduler,
            services_.clock, services_.fileReveal, [] { return ModelDownload::baseURL(); }, modelState_,
            GoesOnline::Uses{modelState_.inputs().canDownload, updater_.isConfigured()}});
    return networkActivity_.get();
}

HotkeyStore& AppDelegate::hotkeyStore() {
    if (!hotkeyStore_) {
        hotkeyStore_ = std::make_unique<HotkeyStore>(services_.settings);
        // The lookup keeps a plain pointer, so the GlobalHotkeys object has to outlive its use by
        // the store.
        if (GlobalHotkeys* desktop = services_.globalHotkeys)
            hotkeyStore_->setLayoutLookup([desktop](quint32 keyCode) { return desktop->layoutCharacter(keyCode); });
    }
    return *hotkeyStore_;
}

Reminders& AppDelegate::reminders() {
    if (!reminders_) {
        QPointer<AppDelegate> self(this);
        reminders_ = std::make_unique<Reminders>(
            [self](std::function<void(std::optional<PracticeStatus>)> done) {
                // Once the delegate is gone the question is dropped and done is not called.
                if (self) self->engine_.practiceStatus(std::move(done));
            },
            Reminders::Services{services_.settings, services_.clock, services_.scheduler, notificationAccess_,
                                services_.timeChanges});
    }
    return *reminders_;
}

ChatWindowController& AppDelegate::chat() {
    if (!chat_) chat_ = std::make_unique<ChatWindowController>(engine_, services_.settings, modelState_);
    return *chat_;
}

PracticeWindowController& AppDelegate::practice() {
    if (!practice_) {
        practice_ = std::make_unique<PracticeWindowController>(engine_, services_.settings);
        QPointer<AppDelegate> self(this);
        // Shared by both events: an answer can change what is due, and closing asks once more for
        // the final count.
        const auto refresh = [self] {
            if (self) self->refreshDue();
        };
        practice_->onClose = refresh;
        practice_->model().onAnswered = refresh;
    }
    return *practice_;
}

ProgressWindowController& AppDelegate::progress() {
    if (!progress_) {
        progress_ = std::make_unique<ProgressWindowController>(engine_, services_.settings, modelState_, services_.clock,
                                                               services_.scheduler, services_.workspace);
        QPointer<AppDelegate> self(this);
        // Goes through practice(), so the practice window is made here if nothing has opened it
        // before.
        progress_->model().openPractice = [self] {
            if (self) self->practice().show(std::nullopt);
        };
    }
    return *progress_;
}

void AppDelegate::feedModelDownload() {
    using State = ModelDownload::State;
    const ModelDownload* download = services_.modelDownload;
    // It takes all three: a download service, an address to fetch from, and a model that is not
    // overridden.
    const bool canDownload = download && ModelDownload::baseURL() && !ModelDownload::modelOverridden();
    const State state = download ? download->state() : State{};
    // Busy is tested first and idle is what remains, so a state that is neither busy, paused nor
    // failed counts as idle.
    const ModelState::Download doing = state.busy()                ? ModelState::Download::busy
                                       : state.is == State::paused ? ModelState::Download::paused
                                       : state.is == State::failed ? ModelState::Download::failed
                                                                   : ModelState::Download::idle;
    modelState_.setDownload(canDownload, doing, state.message);
}

void AppDelegate::refreshDue() {
    QPointer<AppDelegate> self(this);
    // The count comes through a callback, by which time the delegate may be gone.
    engine_.practiceDue([self](qint64 count) {
        if (self) self->showDue(count);
    });
}

void AppDelegate::showDue(qint64 count) {
    dueCount_ = count;
    reminders().showDue(count);
}

void AppDelegate::applicationWillTerminate() {
    // The steps run in the order they were added. The engine stops after them, so a step such as
    // the checking flush can still use it.
    for (const auto& step : quitStepsBeforeEngineStops_) step();
    // Without notice, so the next launch starts them again.
    if (SubtitlesController* subtitles = subtitles_.made()) subtitles->stop(false);
    engine_.stop();
}

void AppDelegate::addQuitStepBeforeEngineStops(std::function<void()> step) {
    quitStepsBeforeEngineStops_.push_back(std::move(step));
}

void AppDelegate::pause(std::optional<QDateTime> until) {
    // The end is stored before the flag, so whatever reacts to the flag finds the end that belongs
    // to it. No end means the pause lasts until resume() is called.
    services_.settings.setPausedUntil(until);
    services_.settings.setPaused(true);
    panelModel_.setShowPauseOptions(false);
    // The coordinator is told once both values are written. Before checking has started there is
    // nothing to tell, and the stored flag stands for later.
    if (checking_.isStarted()) checking_.coordinator().settingsChanged();
    schedulePauseEnd();
    trayIcon_.showResting();
}

void AppDelegate::resume() {
    // pausedUntil keeps its old value. schedulePauseEnd() and endExpiredPause() therefore test the
    // paused flag beside it, and pause() overwrites it; a new reader has to test the flag too.
    services_.settings.setPaused(false);
    pauseTimer_.cancel();
    pauseTimerSet_ = false;
    if (checking_.isStarted()) {
        checking_.coordinator().settingsChanged();
        // Asked after settingsChanged(), so the answer is that of the resumed coordinator.
        panelModel_.setHasField(checking_.coordinator().isActive());
    }
    trayIcon_.showResting();
}

void AppDelegate::schedulePauseEnd() {
    // Cancelled first, so pausing again during a pause leaves one timer, for the newer end. The
    // early return below then leaves no timer at all when nothing is paused or the pause has no
    // end.
    pauseTimer_.cancel();
    pauseTimerSet_ = false;
    const auto until = services_.settings.pausedUntil();
    if (!services_.settings.paused() || !until) return;
    // An end already past gives 0 rather than a negative wait, so the timer fires as soon as it
    // can.
    const qint64 left = std::max<qint64>(0, services_.clock.now().msecsTo(*until));
    // Long pauses are waited out in laps. If longestPauseWait were one hour, a pause of two and a
    // half hours would take laps of 60, 60 and 30 minutes, each measured afresh against the clock,
    // so a changed system time is noticed at the next lap.
    const auto wait = std::min(std::chrono::milliseconds(left), longestPauseWait);
    pauseTimerSet_ = true;
    pauseTimer_ = services_.scheduler.after(wait, this, [this] {
        pauseTimerSet_ = false;
        endExpiredPause();
        // Still paused means that a lap ended before the pause did, or the timer fired a little
        // early; the rest is timed again. If endExpiredPause() resumed, the flag is off and the
        // laps stop.
        if (services_.settings.paused()) schedulePauseEnd();
    });
}

void AppDelegate::endExpiredPause() {
    const auto until = services_.settings.pausedUntil();
    // An end exactly at the present moment counts as over. A pause without an end is left alone,
    // as is an old end left in the settings while nothing is paused.
    if (services_.settings.paused() && until && *until <= services_.clock.now()) resume();
}

void AppDelegate::setUpPanelActions() {
    // The panel model keeps these callbacks, so those that need the delegate check that it still
    // exists.
    QPointer<AppDelegate> self(this);
    panelModel_.pause = [self](std::optional<QDateTime> until) {
        if (self) self->pause(until);
    };
    panelModel_.resume = [self] {
        if (self) self->resume();
    };
    panelModel_.quit = [] { QCoreApplication::quit(); };
    panelModel_.retryEngine = [self] {
        if (!self) return;
        self->engine_.restart();
        // Read again at once, so the panel does not have to wait for the next status change to
        // drop its message.
        self->panelModel_.setEngineGaveUp(self->engine_.hasGivenUp());
    };

    panelModel_.practice = [self] {
        if (!self) return;
        self->panel_.hide();
        // No skill is named here; practiceSkill below passes the one chosen.
        self->practice().show(std::nullopt);
    };
    panelModel_.practiceSkill = [self](const QString& skill) {
        if (!self) return;
        self->panel_.hide();
        self->practice().show(skill);
    };
    panelModel_.progress = [self] {
        if (!self) return;
        self->panel_.hide();
        self->progress().show(ProgressTab::insights);
    };
    panelModel_.settings = [self] {
        if (!self) return;
        self->panel_.hide();
        // Called without a pane, so the window opens at the one last shown;
        // modelState_.openSettings asks for the model pane instead.
        self->settingsWindow().show();
    };
    // The lesson window belongs to the progress window's model, made without its window.
    panelModel_.lesson = [self](const QString& category) {
        if (!self) return;
        self->panel_.hide();
        self->progress().model().lessons().show(category);
    };
    panelModel_.chat = [self] {
        if (!self) return;
        self->panel_.hide();
        self->chat().show();
    };
    panelModel_.toggleSubtitles = [self] {
        if (!self) return;
        // subtitles() may give null, and then the click does nothing. The panel stays open here,
        // unlike with the actions that open a window.
        if (SubtitlesController* subtitles = self->subtitles()) subtitles->toggle();
    };
    panelModel_.checkSelection = [self] {
        if (!self) return;
        self->panel_.hide();
        self->checking_.coordinator().selectionCheck().checkSelection();
    };
    panelModel_.rewriteSelection = [self] {
        if (!self) return;
        self->panel_.hide();
        self->cards_.rewriter().start();
    };
    panelModel_.explainSelection = [self] {
        if (!self) return;
        self->panel_.hide();
        // The explain button is put away before the explainer runs, so the two do not stand on
        // screen together. hotkey() is the entry used here, not a separate one for the panel.
        self->cards_.explainButton().hide();
        self->cards_.explainer().hotkey();
    };
    panelModel_.setUpModel = [self] {
        // Assigned during launch; it hides the panel itself, so nothing is hidden here.
        if (self) self->modelState_.openSettings();
    };
    panelModel_.reviewIssues = [self] {
        if (!self) return;
        self->panel_.hide();
        self->checking_.coordinator().showIssueList();
    };
    // The setup's Accessibility step; without the setup, the desktop's accessibility service is
    // switched on at once. The permission check then starts checking.
    panelModel_.setUpAccess = [self] {
        if (!self) return;
        self->panel_.hide();
        if (self->setup_)
            self->setup_->showAccess();
        else
            self->services_.accessibility.enable();
    };
    // The coordinator follows the settings on its own; the panel shows what it now checks.
    panelModel_.settingsChanged = [self] {
        if (self) self->panelModel_.setHasField(self->checking_.coordinator().isActive());
    };
}

}  // namespace quillmore
