// The delegate's side of the explain card, its button, read-aloud and the rewrite card: they read
// the front application's selection through the coordinator's accessibility helpers (the explain
// card falls back on the coordinator's selection reading, copy included), and the cards' requests
// count towards the icon's busy state.
#include "shell/AppDelegate.h"

#include "core/Settings.h"
#include "core/WindowPlacement.h"
#include "platform/Beep.h"
#include "platform/Scheduler.h"

#include <QPointer>

#include <unistd.h>

namespace quillmore {

// Made on the first call and kept, so the explain button and the explain card's selection callback
// read through one object. It is built from the coordinator's helpers, so coordinator() must
// already be usable when the first caller arrives.
FocusedFieldSelection& AppDelegate::fieldSelection() {
    if (!fieldSelection_)
        fieldSelection_ = std::make_unique<FocusedFieldSelection>(coordinator().ax(), services_.workspace,
                                                                  coordinator().selectionReader());
    return *fieldSelection_;
}

// Built once and then returned as is. A press travels from onExplain to explainer().show with the
// text, its context and the anchor rectangle, so the card's controller is not made for the
// button's sake until something is to be explained.
ExplainButtonController& AppDelegate::explainButton() {
    if (explainButton_) return *explainButton_;
    explainButton_ = std::make_unique<ExplainButtonController>(
        ExplainButtonServices{services_.settings, services_.input, services_.scheduler, services_.workspace,
                              fieldSelection(), WindowPlacement::screensUp,
                              [self = QPointer<AppDelegate>(this)] {
                                  // The label is looked up on each call rather than stored here,
                                  // so the button follows the hotkey store's current binding.
                                  return self ? self->hotkeyStore().shownLabel(Hotkeys::Action::explainSelection)
                                              : std::nullopt;
                              },
                              qint64(getpid())});
    // The callback may be called after the delegate is destroyed; the QPointer is then null and
    // the press does nothing.
    QPointer<AppDelegate> self(this);
    explainButton_->onExplain = [self](const QString& text, const QString& context, const QRectF& anchor) {
        if (self) self->explainer().show(text, context, anchor);
    };
    return *explainButton_;
}

// services_.speechSynthesizer() is called only here, on first use, so no synthesizer is requested
// through this method until something asks for speech.
Speaker& AppDelegate::speaker() {
    if (!speaker_) speaker_ = std::make_unique<Speaker>(services_.speechSynthesizer(), services_.settings, languageGate_);
    return *speaker_;
}

// Counts running card requests, so that overlapping ones keep the icon busy until the last ends.
// With checking idle, a rewrite takes the count from 0 to 1 and calls setBusy(true); an
// explanation makes it 2, the first end 1, both without a call; the second end gives 0 and
// setBusy(false).
void AppDelegate::cardBusy(bool busy) {
    const bool before = checkingBusy_ || cardRequests_ > 0;
    // The floor at zero absorbs an end without a matching start. At -1, the next start would only
    // bring the count back to 0 and the icon would stay idle during a real request.
    cardRequests_ = std::max(0, cardRequests_ + (busy ? 1 : -1));
    const bool after = checkingBusy_ || cardRequests_ > 0;
    // Only a change of the combined state is passed on: while checkingBusy_ is set, cards starting
    // or ending change nothing on the icon.
    if (before != after) setBusy(after);
}

RewriteController& AppDelegate::rewriter() {
    if (rewriter_) return *rewriter_;
    QPointer<AppDelegate> self(this);
    RewriteServices services{
        services_.settings,
        coordinator().ax(),
        services_.workspace,
        services_.input,
        services_.scheduler,
        services_.pasteboard,
        services_.keys,
        services_.beep,
        languageGate_,
        [self](const QString& text, RewriteStyle style, const QString& app,
               std::function<void(RewriteOutcome)> completion) {
            if (self) self->engine_.rewrite(text, style, app, std::nullopt, std::move(completion));
        },
        WindowPlacement::screensUp,
        qint64(getpid()),
        modelState_,
        openCard_,
        [self]() -> std::optional<AccessibleElement> {
            // The tracked element is read when the rewriter asks, not when it is built, so it is
            // the one current at that moment.
            return self ? self->coordinator().tracker().element() : std::nullopt;
        }};
    rewriter_ = std::make_unique<RewriteController>(std::move(services));
    // Both cards report into the same counter, so each must send one false for each true.
    rewriter_->onBusy = [self](bool busy) {
        if (self) self->cardBusy(busy);
    };
    return *rewriter_;
}

ExplainController& AppDelegate::explainer() {
    if (explainer_) return *explainer_;
    QPointer<AppDelegate> self(this);
    ExplainServices services{
        services_.settings,
        services_.input,
        services_.scheduler,
        [self](const QString& text, const QString& context, bool translate, const QString& meaning,
               std::function<void(const QJsonObject&)> completion) {
            if (self) self->engine_.meaning(text, context, translate, meaning, std::move(completion));
        },
        WindowPlacement::screensUp,
        [self]() -> std::optional<ExplainSelection> {
            return self ? self->fieldSelection().explainSelection() : std::nullopt;
        },
        [self](std::function<void(std::optional<QString>)> done) {
            // The completion is answered with no text even when the delegate is gone, so the card
            // is not left waiting for a reading.
            if (self) self->coordinator().selectionReader().readText(std::move(done));
            else done(std::nullopt);
        },
        [self] {
            if (self) self->services_.beep.beep();
        },
        [self] { return self ? self->hotkeyStore().shownLabel(Hotkeys::Action::explainSelection) : std::nullopt; },
        modelState_,
        openCard_};
    explainer_ = std::make_unique<ExplainController>(std::move(services));
    explainer_->onBusy = [self](bool busy) {
        if (self) self->cardBusy(busy);
    };
    // Works as a toggle: a call during speech only stops it, even if the text is a different one,
    // and a further call is needed to hear the new text.
    explainer_->speak = [self](const QString& text) {
        if (!self) return;
        Speaker& speaker = self->speaker();
        if (speaker.isSpeaking())
            speaker.stop();
        else
            speaker.speak(text);
    };
    explainer_->openSettings = [self] {
        if (self) self->settingsWindow().show(SettingsPane::you);
    };
    return *explainer_;
}

}  // namespace quillmore
