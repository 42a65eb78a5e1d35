// The delegate's side of the explain card, its button and read-aloud: both read the front
// application's selection through the coordinator's accessibility helpers (the card falls back
// on the coordinator's selection reading, copy included), and the card's requests count towards
// the icon's busy state.
#include "shell/AppDelegate.h"

#include "core/Settings.h"
#include "platform/Beep.h"
#include "platform/Scheduler.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <unistd.h>

namespace quillmore {

namespace {

// The screens in y-up coordinates, the primary one first.
QList<ExplainScreen> screensUp() {
    QList<ExplainScreen> out;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return out;
    const qreal height = screens.first()->geometry().height();
    const auto up = [height](const QRect& r) { return QRectF(r.x(), height - r.y() - r.height(), r.width(), r.height()); };
    for (QScreen* screen : screens) out.append({up(screen->geometry()), up(screen->availableGeometry())});
    return out;
}

}  // namespace

FocusedFieldSelection& AppDelegate::fieldSelection() {
    if (!fieldSelection_) fieldSelection_ = std::make_unique<FocusedFieldSelection>(coordinator().ax(), services_.workspace);
    return *fieldSelection_;
}

ExplainButtonController& AppDelegate::explainButton() {
    if (explainButton_) return *explainButton_;
    explainButton_ = std::make_unique<ExplainButtonController>(
        ExplainButtonServices{services_.settings, services_.input, services_.scheduler, services_.workspace,
                              fieldSelection(), screensUp,
                              [self = QPointer<AppDelegate>(this)] {
                                  return self ? self->hotkeyStore().shownLabel(Hotkeys::Action::explainSelection)
                                              : std::nullopt;
                              },
                              qint64(getpid())});
    QPointer<AppDelegate> self(this);
    explainButton_->onExplain = [self](const QString& text, const QString& context, const QRectF& anchor) {
        if (self) self->explainer().show(text, context, anchor);
    };
    return *explainButton_;
}

Speaker& AppDelegate::speaker() {
    if (!speaker_) speaker_ = std::make_unique<Speaker>(services_.speechSynthesizer(), services_.settings, languageGate_);
    return *speaker_;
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
        screensUp,
        [self]() -> std::optional<ExplainSelection> {
            return self ? self->fieldSelection().explainSelection() : std::nullopt;
        },
        [self](std::function<void(std::optional<QString>)> done) {
            if (self) self->coordinator().readSelection(std::move(done));
            else done(std::nullopt);
        },
        [self] {
            if (self) self->services_.beep.beep();
        },
        [self] { return self ? self->hotkeyStore().shownLabel(Hotkeys::Action::explainSelection) : std::nullopt; }};
    explainer_ = std::make_unique<ExplainController>(std::move(services));
    explainer_->onBusy = [self](bool busy) {
        if (!self) return;
        const bool before = self->checkingBusy_ || self->cardRequests_ > 0;
        self->cardRequests_ = std::max(0, self->cardRequests_ + (busy ? 1 : -1));
        const bool after = self->checkingBusy_ || self->cardRequests_ > 0;
        if (before != after) self->setBusy(after);
    };
    explainer_->speak = [self](const QString& text) {
        if (!self) return;
        Speaker& speaker = self->speaker();
        if (speaker.isSpeaking())
            speaker.stop();
        else
            speaker.speak(text);
    };
    explainer_->openSettings = [self] {
        if (self) self->coordinator().onOpenSettings();
    };
    return *explainer_;
}

}  // namespace quillmore
