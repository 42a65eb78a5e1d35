// The chat window and when it starts again on the picker.
#include "chat/ChatWindowController.h"

#include "chat/ChatView.h"

#include <QPointer>

namespace quillmore {

// Makes the view and its window at the first show() and uses them again after that, while the
// model lives in the controller, outside both.
ChatWindowController::ChatWindowController(EngineClient& engine, Settings& settings, ModelState& modelState,
                                           QObject* parent)
    : QObject(parent), model_(engine, settings), modelState_(modelState) {}

ChatWindowController::~ChatWindowController() = default;

void ChatWindowController::show() {
    if (!window_) {
        view_ = new ChatView(model_, modelState_, [this] {
            if (window_) window_->close();
        });
        window_ = StickerWindow::make("Practice chat", {ChatView::kWidth, ChatView::kHeight}, false, view_);
    }
    // Tested before present(), which would put the window on screen and make a closed summary look
    // like one still being read.
    if (model_.phase() == ChatModel::Phase::summary && !window_->isOnScreen()) model_.backToPicker();
    // Clears the minimized bit alone, so a maximized window stays maximized.
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->present();
}

}  // namespace quillmore
