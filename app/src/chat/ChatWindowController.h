// Owns the chat window, made at the first show and kept for the run: closing only hides it, so a
// conversation goes on where it was left; a window closed on the summary opens on the picker.
#pragma once

#include "chat/ChatModel.h"
#include "ui/Motion.h"

#include <QObject>

#include <memory>

namespace quillmore {

class ChatView;
class ModelState;

class ChatWindowController : public QObject {
    Q_OBJECT

public:
    ChatWindowController(EngineClient& engine, Settings& settings, ModelState& modelState, QObject* parent = nullptr);
    ~ChatWindowController() override;

    void show();
    ChatModel& model() { return model_; }
    // None until the first show.
    StickerWindow* window() { return window_.get(); }
    ChatView* view() { return view_; }

private:
    ChatModel model_;
    ModelState& modelState_;
    std::unique_ptr<StickerWindow> window_;
    ChatView* view_ = nullptr;
};

}  // namespace quillmore
