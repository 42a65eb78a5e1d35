/*
 * Builds the checking coordinator with its windows and, once access to other applications is
 * granted, connects it to the panel, the tray icon, the cards and the global shortcuts.
 * waitForAccess() polls for the permission and calls back once; start() then does the wiring and
 * sets checking going. The coordinator's reports flow outwards through callbacks that hold a
 * guarded pointer, while shortcut presses flow inwards through its HotkeyActions. At quit,
 * flushBeforeQuit() hands over the fixes still standing.
 */
#include "shell/CheckingFeature.h"

#include "base/Log.h"
#include "cards/ExplainStore.h"
#include "engine/EngineClient.h"
#include "panel/MenuPanelModel.h"
#include "platform/Accessibility.h"
#include "shell/CardsFeature.h"
#include "shell/TrayIcon.h"
#include "shortcuts/HotkeyStore.h"
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <unistd.h>

namespace quillmore {
namespace {

// Gives 0 when no screen is connected, since first() on an empty list is not allowed. It is passed
// on as a function, so a change of screens is seen at the next call.
qreal primaryScreenHeight() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? 0.0 : qreal(screens.first()->geometry().height());
}

// The work area of the first screen whose frame meets a rectangle, if any (y upwards).
std::optional<QRectF> visibleFrameOf(const QRectF& rect) {
    // The first match wins: a rectangle that spans two screens gets the work area of the one
    // listed earlier, even if most of it lies on the other.
    for (const auto& screen : WindowPlacement::screensUp())
        if (screen.frame.intersects(rect)) return screen.visible;
    return std::nullopt;
}

}  // namespace

CheckingFeature::CheckingFeature(FeatureServices services, CardsFeature& cards, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      cards_(cards),
      engine_(services_.engine),
      permissionTimer_(services_.platform.scheduler) {}

CheckingFeature::~CheckingFeature() = default;

// The parts are made before the coordinator because it receives them dereferenced, so none may be
// null by then. In the header coordinator_ is declared after them, and members are destroyed in
// reverse order, so it goes before the parts it was given.
Coordinator& CheckingFeature::coordinator() {
    if (coordinator_) return *coordinator_;
    ShellServices& platform = services_.platform;
    pendingFixes_ = std::make_unique<PendingFixes>(
        platform.clock, platform.scheduler, PendingFixes::toEngine(services_.engine, platform.settings),
        [&ax = platform.accessibility](const AccessibleElement& element) { return ax.value(element); });
    badge_ = std::make_unique<BadgePanel>(primaryScreenHeight, visibleFrameOf);
    activity_ = std::make_unique<ActivityPanelWindow>(
        ActivityPanelWindow::Services{platform.clock, platform.scheduler, primaryScreenHeight, visibleFrameOf});
    fixFlash_ = std::make_unique<FixFlashPanel>(platform.scheduler, primaryScreenHeight);
    correction_ = std::make_unique<CorrectionPanelController>(platform.pasteboard, services_.openCard);
    accessHint_ = std::make_unique<AccessHintController>(AccessHintController::Services{
        platform.settings, platform.scheduler, WindowPlacement::screensUp,
        [this] { return services_.hotkeyStore().shownLabel(Hotkeys::Action::checkSelection); }});
    card_ = std::make_unique<SuggestionCardController>(SuggestionCardController::Services{
        platform.settings, platform.scheduler, platform.input, ExplainStore::shared(), WindowPlacement::screensUp,
        primaryScreenHeight, services_.openCard});
    coordinator_ = std::make_unique<Coordinator>(CoordinatorServices{
        platform.settings, engine_, platform.accessibility, platform.workspace, platform.input, platform.clock,
        platform.scheduler, *card_, *badge_, *activity_, *pendingFixes_, services_.languageGate, *accessHint_,
        *fixFlash_, *correction_, platform.pasteboard, platform.keys, platform.beep, primaryScreenHeight,
        qint64(getpid())});
    return *coordinator_;
}

void CheckingFeature::waitForAccess(std::function<void()> granted) {
    Log::info("waiting for Accessibility permission");
    permissionTimer_.start(permissionInterval, this, [this, granted = std::move(granted)] {
        // While access is missing the timer simply keeps running, every 1500 ms, with no limit on
        // the number of tries.
        if (!services_.platform.accessibility.isEnabled()) return;
        // The timer is stopped before the callback, so `granted` runs once and
        // isWaitingForAccess() is already false while it does.
        permissionTimer_.stop();
        granted();
    });
}

void CheckingFeature::start() {
    if (started_) return;
    started_ = true;
    Log::info("Accessibility permission granted; starting");
    Coordinator& checking = coordinator();
    QPointer<CheckingFeature> self(this);
    checking.onIssuesChanged = [self](int count) {
        if (!self) return;
        self->issueCount_ = count;
        self->services_.panelModel.setIssueCount(count);
        // The count alone does not tell whether a field is followed: 0 may mean a field without
        // issues or no field at all. The coordinator is therefore asked as well.
        self->services_.panelModel.setHasField(self->coordinator().isActive());
    };
    checking.onBusyChange = [self](bool busy) {
        if (self) self->services_.trayIcon.setCheckingBusy(busy);
    };
    checking.onAccessChange = [self](TextAccess access) {
        if (self) self->services_.panelModel.setAccess(access);
    };
    // The store is shared by the whole process and can outlive this feature, which is why its
    // callbacks test the guarded pointer before they reach for the engine or the coordinator.
    ExplainStore& explain = ExplainStore::shared();
    explain.settings = &services_.platform.settings;
    explain.model = &services_.modelState;
    explain.engine = [self](const Issue& issue, const std::optional<QString>& sentence,
                            std::function<void(std::variant<Explanation, ExplainError>)> done) {
        if (self) self->services_.engine.explain(issue, sentence, std::move(done));
    };
    explain.sentence = [self](const Issue& issue) -> std::optional<QString> {
        if (!self) return std::nullopt;
        return self->coordinator().sentenceOf(issue);
    };
    HotkeyActions& shortcuts = checking.shortcuts();
    shortcuts.onExplainSelection = [self] {
        if (!self) return;
        self->cards_.explainButton().hide();
        self->cards_.explainer().hotkey();
    };
    shortcuts.onCheckSelection = [self] {
        if (self) self->coordinator().selectionCheck().checkSelection();
    };
    shortcuts.onRewriteSelection = [self] {
        if (self) self->cards_.rewriter().start();
    };
    // Comes after the callbacks are set, so that what the coordinator reports from its start
    // onwards already reaches the panel and the icon.
    checking.start();
    // Null when the desktop offers no global shortcuts; hotkeys() then returns null as well, and
    // checking runs without them.
    if (GlobalHotkeys* desktop = services_.platform.globalHotkeys) {
        hotkeys_ = std::make_unique<Hotkeys>(services_.hotkeyStore(), *desktop);
        // The handler is in place before the shortcuts are registered, so a press that arrives
        // straight away finds it. The string it returns after the feature is gone gives the reason
        // why nothing was done.
        hotkeys_->handler = [self](Hotkeys::Action action) {
            return self ? self->coordinator().shortcuts().press(action) : QString("the app is quitting");
        };
        hotkeys_->registerShortcuts();
    }
    cards_.explainButton().start();
}

// Tests the members instead of calling coordinator(), so quitting before checking was ever used
// does not build all its windows just to close them.
void CheckingFeature::flushBeforeQuit() {
    if (card_) card_->hide();
    if (pendingFixes_) pendingFixes_->flush(true);
}

}  // namespace quillmore
