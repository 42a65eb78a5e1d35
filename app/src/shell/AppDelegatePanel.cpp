// The delegate's side of the menu panel: opening and closing it from the tray icon, filling its
// model before it opens, polling the model status while the model loads, and the panel's actions.
#include "shell/AppDelegate.h"

#include "core/Settings.h"
#include "platform/InputMonitor.h"
#include "platform/Scheduler.h"
#include "platform/StatusItem.h"

#include <QCoreApplication>
#include <QPointer>

namespace quillmore {

MenuPanelController& AppDelegate::panel() {
    if (!panel_)
        panel_ = std::make_unique<MenuPanelController>(panelModel_, services_.settings, services_.clock, services_.input,
                                                       &updater_);
    return *panel_;
}

void AppDelegate::togglePanel() {
    MenuPanelController& controller = panel();
    if (controller.panel()->isVisible() && !controller.motion().isHiding()) {
        controller.hide();
        return;
    }
    const QPoint pointer = services_.input.pointerPosition();
    // The click on the icon that has just closed the panel is not a click to open it again.
    if (controller.justClosedByPressAt(pointer)) return;
    endExpiredPause();
    refreshPanel();
    if (const auto icon = services_.statusItem.geometry())
        controller.show({*icon, true});
    else
        controller.show({QRect(pointer, QSize(1, 1)), false});
}

void AppDelegate::refreshPanel() {
    panelModel_.setEngineReady(engine_.isReady());
    panelModel_.setLlmStatus(llmStatus_);
    panelModel_.setIssueCount(issueCount_);
    // The app has no live subtitles to offer here, whatever the model was told meanwhile.
    panelModel_.setSubtitlesOn(std::nullopt);
    pollStatus();

    QPointer<AppDelegate> self(this);
    engine_.profile([self](std::optional<Profile> profile) {
        if (!self || !profile) return;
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

void AppDelegate::pollStatus() {
    QPointer<AppDelegate> self(this);
    engine_.status([self](const EngineStatus& status) {
        if (!self) return;
        const QString& llm = status.llm;
        self->llmStatus_ = llm;
        self->panelModel_.setLlmStatus(llm);
        self->panelModel_.setUnsavedBecause(status.unsavedBecause);
        self->panelModel_.setEngineReady(self->engine_.isReady());
        if (llm == "loading" || llm == "starting")
            self->services_.scheduler.after(std::chrono::seconds(2), self, [self] {
                if (self) self->pollStatus();
            });
    });
}

void AppDelegate::setUpPanelActions() {
    QPointer<AppDelegate> self(this);
    panelModel_.pause = [self](std::optional<QDateTime> until) {
        if (self) self->pause(until);
    };
    panelModel_.resume = [self] {
        if (self) self->resume();
    };
    panelModel_.quit = [] { QCoreApplication::quit(); };
}

}  // namespace quillmore
