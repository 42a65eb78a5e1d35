/*
 * Builds the explain and rewrite cards, the explain button and the speaker when they are first
 * asked for, and joins them to the engine, the tray icon and the checking coordinator. Each
 * accessor makes its object once and returns the same one afterwards. The button reads a selection
 * through the shared field selection and passes it to the explain card, which reads through the
 * same object. Text goes from a card to the engine through a lambda, and the answer comes back
 * through the completion passed along with it.
 */
#include "shell/CardsFeature.h"

#include "cards/OpenCard.h"
#include "checking/Coordinator.h"
#include "engine/EngineClient.h"
#include "engine/ModelState.h"
#include "platform/Beep.h"
#include "platform/Scheduler.h"
#include "preferences/Settings.h"
#include "shell/TrayIcon.h"
#include "shortcuts/HotkeyStore.h"
#include "shortcuts/Hotkeys.h"
#include "ui/WindowPlacement.h"

#include <unistd.h>

namespace quillmore {

// The cards' callbacks capture the feature: it owns them, and the shell's parts it reaches
// outlive it.
CardsFeature::CardsFeature(FeatureServices services) : services_(std::move(services)) {}

CardsFeature::~CardsFeature() = default;

// Calls the coordinator function at once, so the first use of the explain button, which needs this
// object, also brings the coordinator into being.
FocusedFieldSelection& CardsFeature::fieldSelection() {
    if (!fieldSelection_) {
        Coordinator& checking = services_.coordinator();
        fieldSelection_ = std::make_unique<FocusedFieldSelection>(checking.ax(), services_.platform.workspace,
                                                                  checking.selectionReader());
    }
    return *fieldSelection_;
}

ExplainButtonController& CardsFeature::explainButton() {
    if (explainButton_) return *explainButton_;
    const ShellServices& platform = services_.platform;
    explainButton_ = std::make_unique<ExplainButtonController>(ExplainButtonServices{
        platform.settings, platform.input, platform.scheduler, platform.workspace, fieldSelection(),
        WindowPlacement::screensUp,
        [this] { return services_.hotkeyStore().shownLabel(Hotkeys::Action::explainSelection); }, qint64(getpid())});
    // The explain card is fetched inside the callback, so making the button does not make the
    // card; the first click does.
    explainButton_->onExplain = [this](const QString& text, const QString& context, const QRectF& anchor) {
        explainer().show(text, context, anchor);
    };
    return *explainButton_;
}

Speaker& CardsFeature::speaker() {
    if (!speaker_)
        speaker_ = std::make_unique<Speaker>(services_.platform.speechSynthesizer(), services_.platform.settings,
                                             services_.languageGate);
    return *speaker_;
}

// The accessibility helpers are taken from the coordinator while the controller is built, but the
// tracked element is asked for through a lambda at each use, because the followed field changes
// during the controller's life.
RewriteController& CardsFeature::rewriter() {
    if (rewriter_) return *rewriter_;
    const ShellServices& platform = services_.platform;
    RewriteServices services{
        platform.settings,
        services_.coordinator().ax(),
        platform.workspace,
        platform.input,
        platform.scheduler,
        platform.pasteboard,
        platform.keys,
        platform.beep,
        services_.languageGate,
        [this](const QString& text, RewriteStyle style, const QString& app,
               std::function<void(RewriteOutcome)> completion) {
            // The completion is moved on to the engine, which from then on is the one to call it;
            // the card gets its result by no other path.
            services_.engine.rewrite(text, style, app, std::nullopt, std::move(completion));
        },
        WindowPlacement::screensUp,
        qint64(getpid()),
        services_.modelState,
        services_.openCard,
        [this]() -> std::optional<AccessibleElement> { return services_.coordinator().tracker().element(); }};
    rewriter_ = std::make_unique<RewriteController>(std::move(services));
    // The explain card reports to the same cardRequest(), so both cards feed one busy state,
    // separate from the one that checking sets with setCheckingBusy().
    rewriter_->onBusy = [this](bool busy) { services_.trayIcon.cardRequest(busy); };
    return *rewriter_;
}

// The selection sources, the shortcut's label and the beep are passed as functions and evaluated
// when the card needs them, so a changed shortcut is shown without rebuilding the controller.
ExplainController& CardsFeature::explainer() {
    if (explainer_) return *explainer_;
    const ShellServices& platform = services_.platform;
    ExplainServices services{
        platform.settings,
        platform.input,
        platform.scheduler,
        [this](const QString& text, const QString& context, bool translate, const QString& meaning,
               std::function<void(const QJsonObject&)> completion) {
            services_.engine.meaning(text, context, translate, meaning, std::move(completion));
        },
        WindowPlacement::screensUp,
        [this]() -> std::optional<ExplainSelection> { return fieldSelection().explainSelection(); },
        [this](std::function<void(std::optional<QString>)> done) {
            services_.coordinator().selectionReader().readText(std::move(done));
        },
        [this] { services_.platform.beep.beep(); },
        [this] { return services_.hotkeyStore().shownLabel(Hotkeys::Action::explainSelection); },
        services_.modelState,
        services_.openCard};
    explainer_ = std::make_unique<ExplainController>(std::move(services));
    explainer_->onBusy = [this](bool busy) { services_.trayIcon.cardRequest(busy); };
    // One action both starts and stops reading: while anything is being spoken, a press stops it
    // and the new text is not read; the next press reads. The speaker itself is made at the first
    // press.
    explainer_->speak = [this](const QString& text) {
        if (speaker().isSpeaking())
            speaker().stop();
        else
            speaker().speak(text);
    };
    explainer_->openSettings = [this] { services_.showSettings(SettingsPane::you); };
    return *explainer_;
}

}  // namespace quillmore
