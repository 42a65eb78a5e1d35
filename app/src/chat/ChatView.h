// The chat window's top view: the picker, the conversation or the summary, as the model's phase
// says, on the window's paper. Coming on screen, it asks for the scenarios. The picker offers a
// conversation only while the language model is ready.
#pragma once

#include "chat/ChatModel.h"

#include <QWidget>

#include <functional>

namespace quillmore {

class DefaultAction;
class ModelState;

class ChatView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 740;
    static constexpr int kHeight = 600;

    ChatView(ChatModel& model, ModelState& modelState, std::function<void()> close, QWidget* parent = nullptr);
    // The screen shown now.
    QWidget* screen() const { return screen_; }
    DefaultAction& defaultAction() const { return *defaultAction_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void follow();

    ChatModel& model_;
    ModelState& modelState_;
    std::function<void()> close_;
    QWidget* screen_ = nullptr;
    std::optional<ChatModel::Phase> shownPhase_;
    DefaultAction* defaultAction_;
};

}  // namespace quillmore
