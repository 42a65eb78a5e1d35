// The chat window's first screen: who to talk to. One card per scenario from the engine, each
// with its record; a click starts a chat in it. While the language model is not ready, the note
// of what it needs stands in place of the cards: a chat without it could not answer.
#pragma once

#include <QWidget>

class QAbstractButton;

namespace quillmore {

class ChatModel;
class ModelState;
struct ChatScenario;

class ChatPicker : public QWidget {
    Q_OBJECT

public:
    ChatPicker(ChatModel& model, ModelState& modelState, QWidget* parent = nullptr);
    void refresh();
    // "Formal" from "formal": each word's first letter in upper case.
    static QString capitalised(const QString& text);
    // A hint cut with an ellipsis at the end of its second line at `width`.
    static QString twoLines(const QString& hint, qreal width);

private:
    QAbstractButton* card(const ChatScenario& scenario);

    ChatModel& model_;
    ModelState& modelState_;
    QWidget* content_ = nullptr;
};

}  // namespace quillmore
