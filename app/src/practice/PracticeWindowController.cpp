// The practice window and when its sessions start.
#include "practice/PracticeWindowController.h"

namespace quillmore {

// Keeps one model and one window for the controller's whole life. show() records the skill, builds
// the window on first use, starts a session where the current one cannot go on, and then brings
// the window up. Closing the window runs the owner's onClose and leaves the model as it is.
PracticeWindowController::PracticeWindowController(EngineClient& engine, Settings& settings, QObject* parent)
    : QObject(parent), model_(engine, settings) {}

PracticeWindowController::~PracticeWindowController() = default;

void PracticeWindowController::show(const std::optional<QString>& skill) {
    // Compared before the assignment below, which would make the two equal every time.
    const bool sameSkill = skill == model_.skill;
    model_.skill = skill;
    if (!window_) makeWindow();
    const bool onScreen = window_->isOnScreen();
    const PracticeModel::Phase phase = model_.phase();
    if (!sameSkill || !onScreen || phase == PracticeModel::Phase::done || phase == PracticeModel::Phase::empty)
        model_.start();
    // Clears just the minimized bit, so a maximized window comes back maximized.
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->present();
}

void PracticeWindowController::makeWindow() {
    // The view lives in the window, and the window as long as this controller.
    view_ = new PracticeView(model_, [this] { window_->close(); });
    window_ = StickerWindow::make("Practice", {PracticeView::kWidth, PracticeView::kHeight}, false, view_);
    window_->onClosed = [this] { windowWillClose(); };
}

void PracticeWindowController::windowWillClose() {
    if (onClose) onClose();
}

}  // namespace quillmore
