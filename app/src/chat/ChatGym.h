// The attempts at the latest question side by side while it is answered again: the question, a
// pill per attempt with its score, and one attempt in detail with its four meters and the
// buttons that leave the retry or go on with that attempt.
#pragma once

#include <QWidget>

#include <optional>

namespace quillmore {

class ChatModel;

class ChatGym : public QWidget {
    Q_OBJECT

public:
    explicit ChatGym(ChatModel& model, QWidget* parent = nullptr);
    void refresh();

    // The attempt detailed: `viewing` clamped to the attempts, the newest when it is empty.
    static qsizetype displayed(qsizetype attempts, std::optional<qsizetype> viewing);
    std::optional<qsizetype> viewing() const { return viewing_; }
    void view(qsizetype index);

private:
    QWidget* detail(qsizetype index);

    ChatModel& model_;
    std::optional<qsizetype> viewing_;
    qsizetype attempts_ = 0;  // the count `viewing` was set against
    QWidget* content_ = nullptr;
};

}  // namespace quillmore
