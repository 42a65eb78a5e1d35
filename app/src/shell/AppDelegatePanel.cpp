// The delegate's side of the menu panel: opening and closing it from the tray icon, filling its
// model before it opens, polling the model status while the model loads, and the panel's actions.
#include "shell/AppDelegate.h"

#include "core/Log.h"
#include "lessons/LessonWindowController.h"
#include "core/Settings.h"
#include "meetings/MeetingStore.h"
#include "panel/MenuPanelRules.h"
#include "panel/MenuPanelView.h"
#include "platform/Accessibility.h"
#include "platform/InputMonitor.h"
#include "platform/Notifications.h"
#include "platform/Scheduler.h"
#include "platform/StatusItem.h"
#include "platform/Workspace.h"
#include "settings/AppIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QPointer>

namespace quillmore {

// The controller is built on the first call and kept in panel_, so the wiring in this block runs
// once. Code that only wants to close a panel tests panel_ instead, because calling this would
// build one.
MenuPanelController& AppDelegate::panel() {
    if (!panel_) {
        panel_ = std::make_unique<MenuPanelController>(panelModel_, services_.settings, services_.clock, services_.input,
                                                       &updater_, services_.modelDownload);
        // The tiles' key caps, the footer and the access note name the current bindings.
        const auto showShortcuts = [this] {
            const HotkeyStore& store = hotkeyStore();
            panel_->view().setShortcuts({store.shownLabel(Hotkeys::Action::checkSelection),
                                         store.shownLabel(Hotkeys::Action::rewriteSelection),
                                         store.shownLabel(Hotkeys::Action::explainSelection),
                                         store.shownLabel(Hotkeys::Action::showAtCaret),
                                         store.shownLabel(Hotkeys::Action::acceptAtCaret)});
        };
        // The signal connected below reports later changes only, so the first set of labels has to
        // be pushed by hand.
        showShortcuts();
        // The microphones are handed over only here, so microphones_ has to be filled before the
        // first call of panel() if the view is to offer them.
        panel_->view().setMicrophones(microphones_.get());
        // The controller is the connection's context object: Qt drops the connection when it is
        // destroyed, so the lambda, which goes through panel_, is not called after that.
        connect(&hotkeyStore(), &HotkeyStore::shortcutsChanged, panel_.get(), showShortcuts);
    }
    return *panel_;
}

void AppDelegate::togglePanel() {
    MenuPanelController& controller = panel();
    // A panel that is still on its way out counts as visible. Without the isHiding() test, a click
    // during that time would hide it again instead of going on to the code that reopens it.
    if (controller.panel()->isVisible() && !controller.motion().isHiding()) {
        controller.hide();
        return;
    }
    // The click on the icon that has just closed the panel is not a click to open it again.
    if (controller.justClosedByPressAt(services_.input.pointerPosition())) return;
    showPanel();
}

// Also guards itself against an open panel, since a second show would refill the model and place
// the panel anew. One that is hiding is let through and shown again.
void AppDelegate::showPanel() {
    MenuPanelController& controller = panel();
    if (controller.panel()->isVisible() && !controller.motion().isHiding()) return;
    const QPoint pointer = services_.input.pointerPosition();
    // An expired pause is ended before the model is filled, so the values read by refreshPanel()
    // are those after the pause.
    endExpiredPause();
    refreshPanel();
    // The panel is anchored to the tray icon when the desktop reports where it is. Otherwise a
    // one-pixel rectangle at the pointer stands in, for example (800, 10) with size 1 by 1, and
    // the flag is false to say that it is not the icon's own.
    if (const auto icon = services_.statusItem.geometry())
        controller.show({*icon, true});
    else
        controller.show({QRect(pointer, QSize(1, 1)), false});
}

// Fills the model in two stages. What the app already knows is set at once, so the panel can open
// without waiting; the engine's answers arrive through callbacks and update the model whenever
// they come.
void AppDelegate::refreshPanel() {
    panelModel_.setAxTrusted(services_.accessibility.isEnabled());
    panelModel_.setEngineReady(engine_.isReady());
    panelModel_.setEngineGaveUp(engine_.hasGivenUp());
    // This is the status from the last reply, shown until pollStatus() below brings a newer one.
    panelModel_.setLlmStatus(llmStatus_);
    panelModel_.setAiModel(modelState_.view());
    // The application whose field is followed, as the desktop knows it.
    Coordinator& checking = coordinator();
    // An empty identifier means that no application is followed. The search is then skipped, and
    // the name and icon set below are empty, which also clears those of an earlier application.
    const QString app = checking.bundleID();
    std::optional<RunningApplication> running;
    if (!app.isEmpty())
        for (const RunningApplication& candidate : services_.workspace.runningApplications())
            if (candidate.identifier == app) {
                running = candidate;
                break;
            }
    panelModel_.setAppID(app);
    // The running application's own name is preferred. If the identifier is set but no running
    // application carries it, the name is looked up through Settings::appName, and the icon stays
    // empty.
    panelModel_.setAppName(running ? running->name
                                   : (app.isEmpty() ? QString() : Settings::appName(app, services_.workspace)));
    panelModel_.setAppIcon(running ? AppIcon::named(running->icon) : QIcon());
    panelModel_.setHasField(checking.isActive());
    panelModel_.setAccess(checking.textAccess());
    panelModel_.setIssueCount(issueCount_);
    panelModel_.setHasLastReport(MeetingStore::lastReportFolder().has_value());
    // Told at the first opening after the load that found the file unreadable, and not again.
    std::optional<QString> settingsNote;
    if (const auto recovery = services_.settings.takeRecovery())
        settingsNote = MenuPanelRules::settingsLine(recovery->keptAs, recovery->restored, QDir::homePath());
    // Set even when there is no note: the second opening finds no recovery to take, and the empty
    // value removes the text of the first.
    panelModel_.setSettingsNote(std::move(settingsNote));
    if (SubtitlesController* subtitles = this->subtitles())
        panelModel_.setSubtitlesOn(subtitles->model().isOn());
    else
        panelModel_.setSubtitlesOn(std::nullopt);
    pollStatus();

    QPointer<AppDelegate> self(this);
    engine_.profile([self](std::optional<Profile> profile) {
        // A missing profile leaves the previous one in the model, together with the due count and
        // the reminder. The practice mix below is treated differently: an empty answer replaces
        // the old mix.
        if (!self || !profile) return;
        // The due count is read before the profile is moved into the model; after the move its
        // contents can no longer be relied on.
        self->dueCount_ = profile->due;
        self->reminders().showDue(profile->due);
        self->panelModel_.setProfile(std::move(profile));
    });
    engine_.practicePreview(services_.settings.practiceLength(), [self](std::optional<PracticeMix> mix) {
        if (self) self->panelModel_.setMix(std::move(mix));
    });
    engine_.practiceStatus([self](std::optional<PracticeStatus> status) {
        if (self && status) self->panelModel_.setPracticedToday(status->practicedToday);
    });
}

// Asks the engine for its status and repeats itself while the model is on its way. Each reply
// schedules at most one further request, so the chain ends by itself at the first status other
// than "loading" or "starting", whether or not the panel is open.
void AppDelegate::pollStatus() {
    QPointer<AppDelegate> self(this);
    engine_.status([self](const EngineStatus& status) {
        if (!self) return;
        const QString& llm = status.llm;
        // Only a change is logged. A model that answers "loading" to ten polls in a row adds one
        // line to the log, not ten. The comparison therefore has to come before llmStatus_ is
        // overwritten.
        if (llm != self->llmStatus_) Log::info("engine model: " + llm);
        self->llmStatus_ = llm;
        self->modelState_.setModelFile(self->engine_.modelPath().has_value());
        self->modelState_.setEngineStatus(llm);
        self->panelModel_.setLlmStatus(llm);
        self->panelModel_.setUnsavedBecause(status.unsavedBecause);
        self->panelModel_.setStoreReset(status.reset);
        // The note of a reset history is said once: the engine forgets it when the open panel shows it.
        if (status.reset && self->panel_ && self->panel_->panel()->isVisible()) self->engine_.storeResetShown();
        self->panelModel_.setEngineReady(self->engine_.isReady());
        if (llm == "loading" || llm == "starting")
            self->services_.scheduler.after(std::chrono::seconds(2), self, [self] {
                if (self) self->pollStatus();
            });
    });
}

// Fills the model's callbacks, through which the panel acts on the rest of the app. They hold a
// QPointer, so one called after the delegate is gone does nothing. Those that open a window or act
// on a selection close the panel first.
void AppDelegate::setUpPanelActions() {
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
        // Read back after the restart, so that the panel's notice follows the engine's new state
        // at once rather than at the next refresh.
        self->panelModel_.setEngineGaveUp(self->engine_.hasGivenUp());
    };

    panelModel_.practice = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        // No skill is named here, whereas practiceSkill passes the one chosen in the panel.
        self->practice().show(std::nullopt);
    };
    panelModel_.practiceSkill = [self](const QString& skill) {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        self->practice().show(skill);
    };
    panelModel_.progress = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        self->progress().show(ProgressTab::insights);
    };
    panelModel_.settings = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        self->settingsWindow().show();
    };
    // The lesson window belongs to the progress window's model, made without its window.
    panelModel_.lesson = [self](const QString& category) {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        self->progress().model().lessons().show(category);
    };
    panelModel_.chat = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        self->chat().show();
    };
    panelModel_.toggleSubtitles = [self] {
        if (!self) return;
        // subtitles() returns null when sound capture or live transcription is not available, and
        // the action then does nothing. The panel stays open, unlike with the actions that open a
        // window.
        if (SubtitlesController* subtitles = self->subtitles()) subtitles->toggle();
    };
    panelModel_.checkSelection = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        self->coordinator().selectionCheck().checkSelection();
    };
    panelModel_.rewriteSelection = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        self->rewriter().start();
    };
    panelModel_.explainSelection = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        // The floating explain button is taken away before the card opens, in the same order as
        // for the shortcut, and hotkey() is the shortcut's own entry point.
        self->explainButton().hide();
        self->explainer().hotkey();
    };
    panelModel_.setUpModel = [self] {
        if (self) self->modelState_.openSettings();
    };
    panelModel_.reviewIssues = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        self->coordinator().showIssueList();
    };
    // The setup's Accessibility step; without the setup, the desktop's accessibility service is
    // switched on at once. The permission check then starts checking.
    panelModel_.setUpAccess = [self] {
        if (!self) return;
        if (self->panel_) self->panel_->hide();
        if (self->setup_)
            self->setup_->showAccess();
        else
            self->services_.accessibility.enable();
    };
    // The coordinator follows the settings on its own; the panel shows what it now checks.
    panelModel_.settingsChanged = [self] {
        if (self) self->panelModel_.setHasField(self->coordinator().isActive());
    };
}

}  // namespace quillmore
