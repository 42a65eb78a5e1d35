#include "shell/PanelFeature.h"

#include "base/Log.h"
#include "checking/Coordinator.h"
#include "engine/EngineClient.h"
#include "engine/ModelState.h"
#include "meetings/MeetingStore.h"
#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelRules.h"
#include "panel/MenuPanelView.h"
#include "platform/Accessibility.h"
#include "platform/InputMonitor.h"
#include "platform/Scheduler.h"
#include "platform/StatusItem.h"
#include "platform/Workspace.h"
#include "preferences/Settings.h"
#include "settings/AppIcon.h"
#include "shell/CheckingFeature.h"
#include "shell/MeetingsFeature.h"
#include "shell/SubtitlesFeature.h"
#include "shortcuts/HotkeyStore.h"
#include "shortcuts/Hotkeys.h"

#include <QDir>
#include <QIcon>
#include <QPointer>

namespace quillmore {

PanelFeature::PanelFeature(FeatureServices services, Updater& updater, CheckingFeature& checking,
                           MeetingsFeature& meetings, SubtitlesFeature& subtitles, Shell shell, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      updater_(updater),
      checking_(checking),
      meetings_(meetings),
      subtitles_(subtitles),
      shell_(std::move(shell)) {
    QPointer<PanelFeature> self(this);
    services_.platform.workspace.onWindowsChanged = [self] {
        if (!self) return;
        self->dropQuitApplication();
        if (self->checking_.isStarted()) self->checking_.coordinator().selectionCheck().windowsChanged();
    };
}

PanelFeature::~PanelFeature() = default;

MenuPanelController& PanelFeature::controller() {
    if (panel_) return *panel_;
    const ShellServices& platform = services_.platform;
    panel_ = std::make_unique<MenuPanelController>(services_.panelModel, platform.settings, platform.clock,
                                                   platform.input, &updater_, platform.modelDownload);
    // The tiles' key caps, the footer and the access note name the current bindings.
    const auto showShortcuts = [this] {
        const HotkeyStore& store = services_.hotkeyStore();
        panel_->view().setShortcuts({store.shownLabel(Hotkeys::Action::checkSelection),
                                     store.shownLabel(Hotkeys::Action::rewriteSelection),
                                     store.shownLabel(Hotkeys::Action::explainSelection),
                                     store.shownLabel(Hotkeys::Action::showAtCaret),
                                     store.shownLabel(Hotkeys::Action::acceptAtCaret)});
    };
    showShortcuts();
    panel_->view().setMicrophones(meetings_.microphones());
    connect(&services_.hotkeyStore(), &HotkeyStore::shortcutsChanged, panel_.get(), showShortcuts);
    return *panel_;
}

void PanelFeature::toggle() {
    MenuPanelController& panel = controller();
    if (panel.panel()->isVisible() && !panel.motion().isHiding()) {
        panel.hide();
        return;
    }
    // The click on the icon that has just closed the panel is not a click to open it again.
    if (panel.justClosedByPressAt(services_.platform.input.pointerPosition())) return;
    show();
}

void PanelFeature::show() {
    MenuPanelController& panel = controller();
    if (panel.panel()->isVisible() && !panel.motion().isHiding()) return;
    const QPoint pointer = services_.platform.input.pointerPosition();
    shell_.endExpiredPause();
    refresh();
    if (const auto icon = services_.platform.statusItem.geometry())
        panel.show({*icon, true});
    else
        panel.show({QRect(pointer, QSize(1, 1)), false});
}

void PanelFeature::hide() {
    if (panel_) panel_->hide();
}

void PanelFeature::showMicrophones() {
    if (panel_) panel_->view().setMicrophones(meetings_.microphones());
}

void PanelFeature::refresh() {
    const ShellServices& platform = services_.platform;
    EngineClient& engine = services_.engine;
    MenuPanelModel& model = services_.panelModel;
    model.setAxTrusted(platform.accessibility.isEnabled());
    model.setEngineReady(engine.isReady());
    model.setEngineGaveUp(engine.hasGivenUp());
    model.setLlmStatus(llmStatus_);
    model.setAiModel(services_.modelState.view());
    // The application whose field is followed, as the desktop knows it; one that has quit has no
    // section, whatever field the checking last followed in it.
    Coordinator& checking = checking_.coordinator();
    const std::optional<RunningApplication> running = runningApplication(checking.bundleID());
    model.setAppID(running ? running->identifier : QString());
    model.setAppName(running ? running->name : QString());
    model.setAppIcon(running ? AppIcon::named(running->icon) : QIcon());
    model.setHasField(running && checking.isActive());
    model.setAccess(checking.textAccess());
    model.setIssueCount(checking_.issueCount());
    model.setHasLastReport(MeetingStore::lastReportFolder().has_value());
    // Told at the first opening after the load that found the file unreadable, and not again.
    std::optional<QString> settingsNote;
    if (const auto recovery = platform.settings.takeRecovery())
        settingsNote = MenuPanelRules::settingsLine(*recovery, QDir::homePath());
    model.setSettingsNote(std::move(settingsNote));
    if (SubtitlesController* subtitles = subtitles_.subtitles())
        model.setSubtitlesOn(subtitles->model().isOn());
    else
        model.setSubtitlesOn(std::nullopt);
    pollStatus();

    QPointer<PanelFeature> self(this);
    engine.profile([self](std::optional<Profile> profile) {
        if (!self || !profile) return;
        self->shell_.showDue(profile->due);
        self->services_.panelModel.setProfile(std::move(profile));
    });
    engine.practicePreview(platform.settings.practiceLength(), [self](std::optional<PracticeMix> mix) {
        if (self) self->services_.panelModel.setMix(std::move(mix));
    });
    engine.practiceStatus([self](std::optional<PracticeStatus> status) {
        if (self && status) self->services_.panelModel.setPracticedToday(status->practicedToday);
    });
}

std::optional<RunningApplication> PanelFeature::runningApplication(const QString& identifier) const {
    if (identifier.isEmpty()) return std::nullopt;
    for (const RunningApplication& candidate : services_.platform.workspace.runningApplications())
        if (candidate.identifier == identifier) return candidate;
    return std::nullopt;
}

void PanelFeature::dropQuitApplication() {
    MenuPanelModel& model = services_.panelModel;
    // A closed panel is brought up to date when it opens.
    if (!panel_ || !panel_->panel()->isVisible() || model.appID().isEmpty()) return;
    if (runningApplication(model.appID())) return;
    model.setAppID(QString());
    model.setAppName(QString());
    model.setAppIcon(QIcon());
    model.setHasField(false);
}

void PanelFeature::pollStatus() {
    QPointer<PanelFeature> self(this);
    services_.engine.status([self](const EngineStatus& status) {
        if (!self) return;
        EngineClient& engine = self->services_.engine;
        MenuPanelModel& model = self->services_.panelModel;
        const QString& llm = status.llm;
        if (llm != self->llmStatus_) Log::info("engine model: " + llm);
        self->llmStatus_ = llm;
        self->services_.modelState.setModelFile(engine.modelPath().has_value());
        self->services_.modelState.setEngineStatus(llm);
        model.setLlmStatus(llm);
        model.setUnsavedBecause(status.unsavedBecause);
        model.setStoreReset(status.reset);
        // The note of a reset history is said once: the engine forgets it when the open panel shows it.
        if (status.reset && self->panel_ && self->panel_->panel()->isVisible()) engine.storeResetShown();
        model.setEngineReady(engine.isReady());
        if (llm == "loading" || llm == "starting")
            self->services_.platform.scheduler.after(std::chrono::seconds(2), self, [self] {
                if (self) self->pollStatus();
            });
    });
}

}  // namespace quillmore
