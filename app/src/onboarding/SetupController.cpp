// When the setup opens, where its window goes, and how it ends.
#include "onboarding/SetupController.h"

#include "base/Log.h"
#include "platform/Accessibility.h"
#include "platform/AccessibilitySettings.h"
#include "platform/Scheduler.h"
#include "preferences/Settings.h"

#include <QPointer>

#include <cmath>

namespace quillmore {

using Step = SetupModel::Step;

SetupController::SetupController(SetupControllerServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), model_(services_.settings, services_.preferredLanguages) {
    // The callbacks hold a guarded pointer, so one called after the controller is gone does
    // nothing.
    QPointer<SetupController> self(this);
    model_.requestAccess = [self] {
        if (self) self->requestAccess();
    };
    model_.finish = [self] {
        if (self) self->finish();
    };
    model_.showMenu = [self] {
        // At the end of a first run finish() opens the menu itself and returns true; the test
        // keeps it from being opened twice.
        if (self && !self->finish()) self->onShowMenu();
    };
    // Captured by reference without the controller, so this service has to outlive the model's
    // callback.
    AccessibilitySettings& settingsPage = services_.accessibilitySettings;
    model_.openSettings = [&settingsPage] {
        if (!settingsPage.open()) Log::info("setup: no accessibility settings program to open");
    };
    connect(&model_, &SetupModel::stepChanged, this, &SetupController::updateLevel);
}

SetupController::~SetupController() = default;

void SetupController::launch(bool trusted) {
    Settings& settings = services_.settings;
    if (!settings.setupDone()) {
        // Settled before the window shows. finish() or closed(), whichever comes first, clears it,
        // so the menu opens once.
        firstRun_ = !settings.menuIntroduced();
        QList<Step> steps = SetupModel::kAllSteps;
        // Someone who has seen the tour gets the short run: language and level, with the access
        // step added if the service is off.
        if (settings.tourShown())
            steps = trusted ? QList<Step>{Step::language, Step::level}
                            : QList<Step>{Step::language, Step::level, Step::access};
        model_.reset(steps, trusted);
        present();
        return;
    }
    // A finished setup comes back at launch just for missing access.
    if (!trusted) showAccess();
}

void SetupController::granted() {
    model_.setAccess(SetupModel::Access::granted);
    // Recorded whatever step is showing, so that advance() later skips the access step.
    model_.markDone(Step::access);
    if (model_.step() != Step::access) return;
    // With the setup finished and its window away, the service coming on is no reason to open it.
    if ((!window_ || !window_->isOnScreen()) && services_.settings.setupDone()) return;
    present();
    services_.scheduler.after(std::chrono::milliseconds(kMoveOnMs), this, [this] {
        // The step is checked again because the user may have moved on during the 1.4 seconds.
        if (model_.step() == Step::access) model_.advance();
    });
}

void SetupController::showAccess() {
    // Just a finished setup that is off screen is reset to the access step; one still under way
    // keeps its place and is brought forward.
    if (services_.settings.setupDone() && (!window_ || !window_->isOnScreen())) {
        model_.reset(SetupModel::kAllSteps, false);
        // With the other steps marked done, advance() from the access step finds nothing left and
        // finishes.
        QSet<Step> done;
        for (Step step : model_.steps())
            if (step != Step::access) done.insert(step);
        model_.setDone(done);
        model_.setStep(Step::access);
    }
    present();
}

void SetupController::restart() {
    model_.reset(SetupModel::kAllSteps, services_.accessibility.isEnabled());
    present();
}

void SetupController::present() {
    // Built on first use and kept, so later calls show the same window and view again.
    if (!window_) {
        view_ = new SetupView(model_, SetupServices{services_.hotkeys, services_.login, services_.scheduler,
                                                    services_.model, services_.download,
                                                    services_.accessibilitySettings.command().has_value()});
        window_ = StickerWindow::make("Set up Quillmore", {SetupView::kWidth, SetupView::kHeight}, false, view_);
        window_->setObjectName("setupWindow");
        QPointer<SetupController> self(this);
        window_->onClosed = [self] {
            if (self) self->closed();
        };
    }
    // updateLevel() does nothing while there is no window, so the step reached before then is
    // applied here.
    updateLevel(model_.step());
    // Has to come before the window is shown: placement() leaves a visible window where it is if
    // it touches the pointer's screen.
    moveToPointerScreen();
    window_->present();
    services_.windows.raise(window_.get());
    services_.windows.activate(window_.get());
}

void SetupController::requestAccess() {
    model_.setAccess(SetupModel::Access::switchOn);
    // Switching the service on is the request; it is asked again at once, since it mostly is on.
    services_.accessibility.enable();
    // If the service is on already, the step completes now through granted().
    if (services_.accessibility.isEnabled()) granted();
}

bool SetupController::finish() {
    services_.settings.setSetupDone(true);
    const bool wasFirstRun = firstRun_;
    if (firstRun_) {
        // Cleared before the window closes, as closed() would otherwise open the menu a second
        // time.
        firstRun_ = false;
        services_.settings.setMenuIntroduced(true);
        onShowMenu();
    }
    if (window_) window_->close();
    return wasFirstRun;
}

void SetupController::closed() {
    // Closing the window early still counts as finished once language and level are done and the
    // service is on; otherwise the setup opens again at the next launch.
    if (model_.isDone(Step::language) && model_.isDone(Step::level) && services_.accessibility.isEnabled())
        services_.settings.setSetupDone(true);
    if (firstRun_) {
        firstRun_ = false;
        services_.settings.setMenuIntroduced(true);
        onShowMenu();
    }
}

bool SetupController::floats(const QList<Step>& steps, Step step) {
    // A step outside the run counts as position 0, which can't lie behind the access step, so it
    // doesn't float. In language, level, access, the access step itself doesn't float either,
    // since 2 < 2 fails.
    const qsizetype at = std::max<qsizetype>(steps.indexOf(step), 0);
    const qsizetype access = steps.indexOf(Step::access);
    return access >= 0 && access < at;
}

void SetupController::updateLevel(Step step) {
    if (window_) services_.windows.setFloating(window_.get(), floats(model_.steps(), step));
}

std::optional<QPoint> SetupController::placement(const QList<ScreenArea>& screens, QPoint pointer, QRect frame,
                                                 bool visible) {
    if (screens.isEmpty()) return std::nullopt;
    // The fallback when the pointer is on none of the screens.
    const ScreenArea* screen = &screens.first();
    for (const ScreenArea& area : screens)
        if (area.frame.contains(pointer)) {
            screen = &area;
            break;
        }
    const QRectF available(screen->available);
    // Touching the area is enough to stay, so a window the user has moved isn't pulled back.
    if (visible && QRectF(frame).intersects(available)) return std::nullopt;
    // Screen coordinates grow downwards here: raising the window subtracts.
    const qreal x = available.center().x() - frame.width() / 2.0;
    // On an available area of 1920 x 1080 at the origin, a 600 x 500 window goes to x = 960 - 300
    // = 660 and y = 540 - 250 - 108 = 182.
    const qreal y = available.center().y() - frame.height() / 2.0 - available.height() / 10;
    return QPoint(int(std::round(x)), int(std::round(y)));
}

void SetupController::moveToPointerScreen() {
    const QRect frame = window_->frameGeometry();
    if (const auto origin = placement(services_.windows.screens(), services_.windows.pointer(), frame,
                                      window_->isOnScreen()))
        window_->move(*origin);
}

}  // namespace quillmore
