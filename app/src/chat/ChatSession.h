// The chat window's screen during a conversation: the header with the scenario, the answer
// counter, the feedback switch and the way out; the transcript of partner and learner bubbles
// (or the attempt gym during a retry) with the composer under it; the margin notes beside it.
// A change of the model rebuilds only the bubbles of the turns it changed.
#pragma once

#include "chat/ChatModel.h"
#include "ui/Motion.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace quillmore {

class ChatComposer;
class ChatGym;
class ChatMargin;

class ChatSession : public QWidget {
    Q_OBJECT

public:
    explicit ChatSession(ChatModel& model, QWidget* parent = nullptr);
    void refresh();

    QScrollArea* transcript() const { return scroll_; }
    ChatComposer* composer() const { return composer_; }
    ChatGym* gym() const { return gym_; }
    ChatMargin* margin() const { return margin_; }
    // How many turn blocks were built since the screen was made (each change rebuilds only those
    // that changed).
    int turnBuilds() const { return turnBuilds_; }

protected:
    void showEvent(QShowEvent*) override;

private:
    // What a turn's block shows, to tell whether it must be built again.
    struct Shown {
        ChatTurn turn;
        bool latest = false;
        bool selected = false;
        bool live = false;
        bool busy = false;
        bool operator==(const Shown&) const = default;
    };
    struct Block {
        Shown shown;
        QPointer<QWidget> widget;
    };

    QWidget* header();
    void refreshTranscript();
    QWidget* turnBlock(const ChatTurn& turn, bool latest);
    QWidget* aiBubble(const QString& text, bool soft);
    QWidget* myBubble(const ChatTurn& turn, bool latest);
    QWidget* failed(const QString& error);
    QWidget* tail();
    void scrollToEnd(bool animated);

    ChatModel& model_;
    QWidget* header_ = nullptr;
    QString headerKey_;
    QVBoxLayout* conversation_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QWidget* tail_ = nullptr;
    ChatGym* gym_ = nullptr;
    ChatComposer* composer_ = nullptr;
    ChatMargin* margin_ = nullptr;
    QHash<QUuid, Block> blocks_;
    QList<QUuid> order_;
    std::optional<QString> shownClosing_;
    int turnBuilds_ = 0;
    bool followEnd_ = false;
    bool animateScroll_ = false;
    AnimatedValue scrollValue_{0};
};

}  // namespace quillmore
