// The lesson window and when it loads.
#include "lessons/LessonWindowController.h"

namespace quillmore {

LessonWindowController::LessonWindowController(EngineClient& engine, Settings& settings, ModelState& modelState,
                                               Clock& clock, Scheduler& scheduler, QObject* parent)
    : QObject(parent), modelState_(modelState), clock_(clock), scheduler_(scheduler), model_(engine, settings, clock) {}

LessonWindowController::~LessonWindowController() = default;

void LessonWindowController::show(const QString& category) {
    if (!window_) makeWindow();
    // A window on screen keeps whatever it shows for its own category, a lesson still loading too.
    if (!window_->isOnScreen() || model_.category() != category) model_.load(category, false, false);
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->present();
}

void LessonWindowController::makeWindow() {
    // The view lives in the window, and the window as long as this controller.
    view_ = new LessonView(model_, modelState_, clock_, scheduler_, [this] { window_->close(); });
    window_ = StickerWindow::make("Lesson", {LessonView::kWidth, LessonView::kHeight}, false, view_);
    window_->onClosed = [this] { model_.windowClosed(); };
}

}  // namespace quillmore
