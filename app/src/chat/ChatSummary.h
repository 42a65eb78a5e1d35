// The chat window's last screen: the chat summed up in a header, three score tiles, what to work
// on with the best answer polished, and the actions (a new chat, the mistakes to practice, done).
#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;

namespace quillmore {

class ChatModel;

class ChatSummary : public QWidget {
    Q_OBJECT

public:
    ChatSummary(ChatModel& model, std::function<void()> close, QWidget* parent = nullptr);
    void refresh();
    // The button Return presses.
    QAbstractButton* defaultButton() const { return default_; }
    // "+7", "-3"; none for no change or a missing score.
    static QString delta(std::optional<qint64> best, std::optional<qint64> first);

signals:
    void rebuilt();

private:
    ChatModel& model_;
    std::function<void()> close_;
    QWidget* content_ = nullptr;
    QAbstractButton* default_ = nullptr;
};

}  // namespace quillmore
