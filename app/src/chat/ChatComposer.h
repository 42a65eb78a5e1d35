// The row in which the learner writes an answer: a field that grows from one to five lines and
// the send button. Return sends, Shift+Return breaks the line, Ctrl+Return sends too; the
// model's refusal shows above the field.
#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;

namespace quillmore {

class ChatModel;

class ChatComposer : public QWidget {
    Q_OBJECT

public:
    explicit ChatComposer(ChatModel& model, QWidget* parent = nullptr);
    // Follows the model's busy state, placeholder and error.
    void refresh();
    QPlainTextEdit* field() const { return field_; }
    QAbstractButton* sendButton() const { return send_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followDraft();
    void fitHeight();

    ChatModel& model_;
    QPlainTextEdit* field_;
    QAbstractButton* send_;
    QLabel* error_;
};

}  // namespace quillmore
