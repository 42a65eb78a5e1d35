// The launch and quit sequences in their order, and the rules of the tray icon.
#include "shell/AppDelegate.h"

#include "cards/ExplainStore.h"

#include "core/AppVersion.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "core/Theme.h"
#include "core/WindowPlacement.h"
#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/GlobalHotkeys.h"
#include "platform/LoginItem.h"
#include "platform/Notifications.h"
#include "platform/Scheduler.h"
#include "platform/SessionEvents.h"
#include "platform/StatusItem.h"
#include "settings/ModelDownload.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

#include <unistd.h>

namespace quillmore {

AppDelegate::AppDelegate(ShellServices services, QObject* parent)
    : QObject(parent),
      services_(services),
      engine_(services.settings, services.scheduler, services.clock),
      notificationAccess_(services.notifications),
      launchAtLogin_(services.loginItem, services.settings),
      updater_(services.updateFramework, services.networkLog),
      busyTimer_(services.scheduler),
      clockTimer_(services.scheduler),
      checkingEngine_(engine_),
      languageGate_(services.languageRecognizer),
      permissionTimer_(services.scheduler) {}

const MarkImagePtr& AppDelegate::idleIcon() { return AppMark::menuBarImage(); }

const MarkImagePtr& AppDelegate::pausedIcon() {
    // A circle with the two bars of "pause", drawn like the mark as an 18-point template.
    static const MarkImagePtr image = std::make_shared<MarkImage>(
        QSizeF(18, 18),
        [](QPainter& painter) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 1.6));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(1.8, 1.8, 14.4, 14.4));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawRoundedRect(QRectF(6.3, 5.6, 1.9, 6.8), 0.9, 0.9);
            painter.drawRoundedRect(QRectF(9.8, 5.6, 1.9, 6.8), 0.9, 0.9);
            painter.restore();
        },
        true, "Quillmore (paused)");
    return image;
}

MarkImagePtr AppDelegate::restingIcon() const {
    return services_.settings.paused() ? pausedIcon() : idleIcon();
}

void AppDelegate::showRestingIcon() {
    if (!busyTimer_.isActive()) showIcon(restingIcon());
}

void AppDelegate::applicationDidFinishLaunching() {
    Log::info("Quillmore " + AppVersion::full() + " launched (" + QCoreApplication::applicationFilePath() + ")");
    // Qt's own text controls carry the editing commands with their usual keys, so the app
    // installs no menu of its own for them.
    // The recording dot is drawn into the icon by the button, and only while a meeting is recorded.
    statusButton_ = std::make_unique<StatusButton>(services_.statusItem);
    // The icon's ink follows the appearance; the tray keeps what it was last handed.
    Theme::watchAppearance(this, [this] { statusButton_->redraw(); });
    endExpiredPause();
    schedulePauseEnd();
    showRestingIcon();
    if (!services_.statusItem.isTrayAvailable())
        Log::info("no system tray is running; the icon appears when one starts");
    // Timers stand still while the machine sleeps: a pause that ended meanwhile ends at wake.
    services_.sessionEvents.onDidWake = [this] {
        endExpiredPause();
        schedulePauseEnd();
        reminders().didWake();
    };
    services_.statusItem.onActivate = [this] { togglePanel(); };
    setUpPanelActions();
    setUpMeetings();
    restoreSubtitles();
    engine_.onStatusChange = [this] {
        // A field checked while the engine was gone is checked again as soon as it is back.
        const bool ready = engine_.isReady();
        if (ready && engineLost_ && started_) coordinator().engineReturned();
        engineLost_ = !ready && (engineLost_ || engineWasReady_);
        engineWasReady_ = ready;
        panelModel_.setEngineGaveUp(engine_.hasGivenUp());
        pollStatus();
        refreshDue();
    };
    connect(&modelState_, &ModelState::changed, this, [this] { panelModel_.setAiModel(modelState_.view()); });
    modelState_.openSettings = [this] {
        if (panel_) panel_->hide();
        settingsWindow().show(SettingsPane::model);
    };
    engine_.start();
    modelState_.setModelFile(engine_.modelPath().has_value());
    feedModelDownload();
    if (ModelDownload* download = services_.modelDownload) {
        // A newly activated model reaches the engine by a restart, unless it already runs that file.
        QPointer<AppDelegate> self(this);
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
        if (self) self->meetingReports().open(folder);
    };
    reminders().onDue = [self](qint64 count) {
        if (!self) return;
        self->dueCount_ = count;
        self->reminders().showDue(count);
    };
    reminders().start(statusButton_.get());

    // The first-run setup decides by itself whether it shows; checking starts once the desktop's
    // accessibility service is on, looked for again every 1.5 s until then.
    const bool trusted = services_.accessibility.isEnabled();
    if (services_.windows && services_.accessibilitySettings) {
        setup_ = std::make_unique<SetupController>(SetupControllerServices{
            services_.settings, services_.accessibility, *services_.accessibilitySettings, *services_.windows,
            services_.scheduler, hotkeyStore(), launchAtLogin_, modelState_, services_.modelDownload,
            SetupModel::systemLanguages()});
        setup_->onShowMenu = [self] {
            if (self) self->showPanel();
        };
        setup_->launch(trusted);
    }
    if (trusted) {
        startCoordinator();
        return;
    }
    Log::info("waiting for Accessibility permission");
    permissionTimer_.start(permissionInterval, this, [this] {
        if (!services_.accessibility.isEnabled()) return;
        permissionTimer_.stop();
        if (setup_) setup_->granted();
        startCoordinator();
    });
}

namespace {

qreal primaryScreenHeight() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? 0.0 : qreal(screens.first()->geometry().height());
}

// The work area of the first screen whose frame meets a rectangle, if any (y upwards).
std::optional<QRectF> visibleFrameOf(const QRectF& rect) {
    for (const auto& screen : WindowPlacement::screensUp())
        if (screen.frame.intersects(rect)) return screen.visible;
    return std::nullopt;
}

}  // namespace

Coordinator& AppDelegate::coordinator() {
    if (!coordinator_) {
        pendingFixes_ = std::make_unique<PendingFixes>(services_.clock, services_.scheduler,
                                                       PendingFixes::toEngine(engine_, services_.settings));
        badge_ = std::make_unique<BadgePanel>(primaryScreenHeight, visibleFrameOf);
        activity_ = std::make_unique<ActivityPanelWindow>(
            ActivityPanelWindow::Services{services_.clock, services_.scheduler, primaryScreenHeight, visibleFrameOf});
        fixFlash_ = std::make_unique<FixFlashPanel>(services_.scheduler, primaryScreenHeight);
        correction_ = std::make_unique<CorrectionPanelController>(services_.pasteboard, openCard_);
        accessHint_ = std::make_unique<AccessHintController>(AccessHintController::Services{
            services_.settings, services_.scheduler,
            WindowPlacement::screensUp,
            [this] { return hotkeyStore().shownLabel(Hotkeys::Action::checkSelection); }});
        card_ = std::make_unique<SuggestionCardController>(SuggestionCardController::Services{
            services_.settings, services_.scheduler, services_.input, ExplainStore::shared(), WindowPlacement::screensUp,
            primaryScreenHeight, openCard_});
        coordinator_ = std::make_unique<Coordinator>(CoordinatorServices{
            services_.settings, checkingEngine_, services_.accessibility, services_.workspace, services_.input,
            services_.clock, services_.scheduler, *card_, *badge_, *activity_, *pendingFixes_, languageGate_, *accessHint_,
            *fixFlash_, *correction_, services_.pasteboard, services_.keys, services_.beep, primaryScreenHeight, qint64(getpid())});
    }
    return *coordinator_;
}

void AppDelegate::startCoordinator() {
    if (started_) return;
    started_ = true;
    Log::info("Accessibility permission granted; starting");
    Coordinator& checking = coordinator();
    QPointer<AppDelegate> self(this);
    checking.onIssuesChanged = [self](int count) {
        if (!self) return;
        self->issueCount_ = count;
        self->panelModel_.setIssueCount(count);
        self->panelModel_.setHasField(self->coordinator().isActive());
    };
    checking.onBusyChange = [self](bool busy) {
        if (!self) return;
        const bool before = self->checkingBusy_ || self->cardRequests_ > 0;
        self->checkingBusy_ = busy;
        if (before != (busy || self->cardRequests_ > 0)) self->setBusy(!before);
    };
    checking.onAccessChange = [self](TextAccess access) {
        if (self) self->panelModel_.setAccess(access);
    };
    ExplainStore& explain = ExplainStore::shared();
    explain.settings = &services_.settings;
    explain.engine = [self](const Issue& issue, const std::optional<QString>& sentence,
                            std::function<void(std::variant<Explanation, ExplainError>)> done) {
        if (self) self->engine_.explain(issue, sentence, std::move(done));
    };
    explain.sentence = [self](const Issue& issue) -> std::optional<QString> {
        if (!self) return std::nullopt;
        return self->coordinator().sentenceOf(issue);
    };
    // At quit the card goes first, so that its fixed rows are committed and their fixes can be
    // reported, then every standing fix is, while the engine still runs.
    addQuitStepBeforeEngineStops([self] {
        if (!self) return;
        if (self->card_) self->card_->hide();
        if (self->pendingFixes_) self->pendingFixes_->flush(true);
    });
    HotkeyActions& shortcuts = checking.shortcuts();
    shortcuts.onExplainSelection = [self] {
        if (!self) return;
        self->explainButton().hide();
        self->explainer().hotkey();
    };
    shortcuts.onCheckSelection = [self] {
        if (self) self->coordinator().selectionCheck().checkSelection();
    };
    shortcuts.onRewriteSelection = [self] {
        if (self) self->rewriter().start();
    };
    checking.start();
    if (services_.globalHotkeys) {
        hotkeys_ = std::make_unique<Hotkeys>(hotkeyStore(), *services_.globalHotkeys);
        hotkeys_->handler = [self](Hotkeys::Action action) {
            return self ? self->coordinator().shortcuts().press(action) : QString("the app is quitting");
        };
        hotkeys_->registerShortcuts();
    }
    explainButton().start();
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
            microphones_.get(),
            services_.networkLog,
            [this] {
                if (NetworkActivityWindowController* window = networkActivity()) window->show();
            },
        };
        settingsWindow_ = std::make_unique<SettingsWindowController>(engine_, std::move(services), [self] {
            if (self && self->setup_) self->setup_->restart();
        });
    }
    return *settingsWindow_;
}

NetworkActivityWindowController* AppDelegate::networkActivity() {
    if (!networkActivity_ && services_.networkLog && services_.connectionSampler)
        networkActivity_ = std::make_unique<NetworkActivityWindowController>(NetworkActivityWindowController::Services{
            *services_.connectionSampler, *services_.networkLog, services_.pasteboard, services_.scheduler,
            services_.clock, services_.fileReveal, [] { return ModelDownload::baseURL(); }});
    return networkActivity_.get();
}

HotkeyStore& AppDelegate::hotkeyStore() {
    if (!hotkeyStore_) {
        hotkeyStore_ = std::make_unique<HotkeyStore>(services_.settings);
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
        progress_->model().openPractice = [self] {
            if (self) self->practice().show(std::nullopt);
        };
    }
    return *progress_;
}

void AppDelegate::feedModelDownload() {
    using State = ModelDownload::State;
    const ModelDownload* download = services_.modelDownload;
    const bool canDownload = download && ModelDownload::baseURL() && !ModelDownload::modelOverridden();
    const State state = download ? download->state() : State{};
    const ModelState::Download doing = state.busy()                ? ModelState::Download::busy
                                       : state.is == State::paused ? ModelState::Download::paused
                                       : state.is == State::failed ? ModelState::Download::failed
                                                                   : ModelState::Download::idle;
    modelState_.setDownload(canDownload, doing, state.message);
}

void AppDelegate::refreshDue() {
    QPointer<AppDelegate> self(this);
    engine_.practiceDue([self](qint64 count) {
        if (!self) return;
        self->dueCount_ = count;
        self->reminders().showDue(count);
    });
}

void AppDelegate::applicationWillTerminate() {
    for (const auto& step : quitStepsBeforeEngineStops_) step();
    // Without notice, so the next launch starts them again.
    if (subtitles_) subtitles_->stop(false);
    engine_.stop();
}

void AppDelegate::addQuitStepBeforeEngineStops(std::function<void()> step) {
    quitStepsBeforeEngineStops_.push_back(std::move(step));
}

void AppDelegate::showIcon(MarkImagePtr image) {
    lastIcon_ = image;
    if (!statusButton_) return;
    if (!recordingSince_ || !image) {
        statusButton_->setImage(image, false);
        return;
    }
    MarkImagePtr& holed = recordingIcons_[image];
    if (!holed) holed = AppMark::withRecordingHole(image);
    const double elapsed = recordingSince_->msecsTo(services_.clock.now()) / 1000.0;
    statusButton_->setImage(AppMark::withRecordingTime(holed, AppMark::recordingTime(elapsed)), true);
}

void AppDelegate::setBusy(bool busy) {
    busyTimer_.stop();
    if (!busy) {
        showRestingIcon();
        return;
    }
    const std::vector<MarkImagePtr>& frames = Theme::reduceMotion() ? AppMark::stillFrames() : AppMark::hopFrames();
    busyFrame_ = 0;
    showIcon(frames.front());
    busyTimer_.start(busyFrameInterval, this, [this, &frames] {
        busyFrame_ = (busyFrame_ + 1) % int(frames.size());
        showIcon(frames[busyFrame_]);
    });
}

void AppDelegate::pause(std::optional<QDateTime> until) {
    services_.settings.setPausedUntil(until);
    services_.settings.setPaused(true);
    panelModel_.setShowPauseOptions(false);
    if (started_) coordinator().settingsChanged();
    schedulePauseEnd();
    showRestingIcon();
}

void AppDelegate::resume() {
    services_.settings.setPaused(false);
    pauseTimer_.cancel();
    pauseTimerSet_ = false;
    if (started_) {
        coordinator().settingsChanged();
        panelModel_.setHasField(coordinator().isActive());
    }
    showRestingIcon();
}

void AppDelegate::schedulePauseEnd() {
    pauseTimer_.cancel();
    pauseTimerSet_ = false;
    const auto until = services_.settings.pausedUntil();
    if (!services_.settings.paused() || !until) return;
    const qint64 left = std::max<qint64>(0, services_.clock.now().msecsTo(*until));
    const auto wait = std::min(std::chrono::milliseconds(left), longestPauseWait);
    pauseTimerSet_ = true;
    pauseTimer_ = services_.scheduler.after(wait, this, [this] {
        pauseTimerSet_ = false;
        endExpiredPause();
        if (services_.settings.paused()) schedulePauseEnd();
    });
}

void AppDelegate::endExpiredPause() {
    const auto until = services_.settings.pausedUntil();
    if (services_.settings.paused() && until && *until <= services_.clock.now()) resume();
}

void AppDelegate::setRecordingSince(std::optional<QDateTime> since) {
    if (since == recordingSince_) return;
    recordingSince_ = since;
    clockTimer_.stop();
    if (recordingSince_) clockTimer_.start(clockInterval, this, [this] { showIcon(lastIcon_); });
    // The icon's corner belongs to the recording while one runs.
    DueBadge& badge = reminders().badge();
    if (badge.hiddenForRecording != recordingSince_.has_value()) {
        badge.hiddenForRecording = recordingSince_.has_value();
        badge.update();
    }
    if (busyTimer_.isActive()) {
        setBusy(true);
        return;
    }
    showRestingIcon();
}

}  // namespace quillmore
