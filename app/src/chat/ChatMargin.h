// The column beside the conversation with the coach notes of one answer: the latest, or the turn
// the learner selected, or, during a retry, what changed between the last two attempts; with
// feedback kept for the end it says so instead. It reads the chat model and changes nothing.
#pragma once

#include "chat/ChatModel.h"
#include "preferences/Theme.h"
#include "ui/TextLabels.h"

#include <QList>

#include <optional>
#include <QWidget>

class QVBoxLayout;

namespace quillmore {


class ChatMargin : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 236;

    explicit ChatMargin(ChatModel& model, QWidget* parent = nullptr);
    // Built again from the model.
    void refresh();

    // The coach notes of an attempt: a card per issue, the state of the AI check, then praise,
    // tip and, when `stronger`, the stronger version.
    static QList<QWidget*> notes(const ChatAttempt& attempt, bool stronger);
    // One note: the symbol in the hue's strong colour beside the text, on the hue's pastel.
    static QWidget* note(const Hue& hue, const QString& symbol, const QString& text);
    static QWidget* note(const Hue& hue, const QString& symbol, const StyledText& text);
    // The margin's title over its notes.
    static QString title(const ChatModel& model);

private:
    void fill(QVBoxLayout& column);
    void gymNotes(QVBoxLayout& column);

    struct Shown {
        bool live = false;
        bool retrying = false;
        std::optional<ChatTurn> focus;
        std::optional<ChatTurn> latest;
        bool operator==(const Shown&) const = default;
    };

    ChatModel& model_;
    QWidget* content_ = nullptr;
    Shown shown_;
};

}  // namespace quillmore
