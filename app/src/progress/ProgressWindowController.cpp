// The progress window, its tab and its reloads.
#include "progress/ProgressWindowController.h"

#include "engine/EngineClient.h"

#include <QWindowStateChangeEvent>

namespace quillmore {

ProgressWindowController::ProgressWindowController(EngineClient& engine, Settings& settings, ModelState& modelState,
                                                   Clock& clock, Scheduler& scheduler, Workspace& workspace,
                                                   QObject* parent)
    : QObject(parent), settings_(settings), workspace_(workspace),
      model_(engine, settings, modelState, clock, scheduler) {
    // Practice, a fix or a word added elsewhere while the window is open: its counts follow.
    connect(&engine, &EngineClient::learnerDataChanged, this, [this] {
        if (window_ && window_->isVisible()) model_.reload();
    });
}

ProgressWindowController::~ProgressWindowController() = default;

void ProgressWindowController::show(ProgressTab tab) {
    model_.setTab(tab);
    if (!window_) makeWindow();
    model_.reload();
    // Bringing a minimised window back is part of this show: it reloads nothing more.
    showing_ = true;
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->present();
    showing_ = false;
}

void ProgressWindowController::makeWindow() {
    view_ = new YourProgressView(model_, settings_, workspace_);
    window_ = StickerWindow::make("Your progress", {YourProgressView::kWidth, YourProgressView::kHeight}, true, view_);
    window_->installEventFilter(this);
}

bool ProgressWindowController::eventFilter(QObject* watched, QEvent* event) {
    // The window back on screen from the task bar: the numbers may have changed meanwhile.
    if (watched == window_.get() && event->type() == QEvent::WindowStateChange && !showing_) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !(window_->windowState() & Qt::WindowMinimized))
            model_.reload();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quillmore
