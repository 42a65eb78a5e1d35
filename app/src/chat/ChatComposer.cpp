// The composer's field, keys and send button.
#include "chat/ChatComposer.h"

#include "chat/ChatModel.h"
#include "ui/Controls.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {

// Keeps a text field, a send button and an error line in step with the chat model. Typing goes
// from the field to setDraft(), and a draft changed elsewhere comes back through draftChanged and
// followDraft(). The button and the filtered Return key both call the model's send(), which
// decides whether the text goes out. Edits run refresh() from here; a change of the busy state or
// error without a change of text needs a call from outside.
ChatComposer::ChatComposer(ChatModel& model, QWidget* parent)
    : QWidget(parent), model_(model), field_(new QPlainTextEdit), error_(new QLabel) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    error_->setTextFormat(Qt::PlainText);
    error_->setFont(Theme::roundedFont(11, Theme::Weight::bold));
    error_->setObjectName("error");
    column->addWidget(error_);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* face = new Sticker(Theme::card, 16, 3, 2);
    auto* inside = new QVBoxLayout(face);
    inside->setContentsMargins(12, 9, 12, 9 + 3);
    field_->setFrameShape(QFrame::NoFrame);
    field_->setFont(Theme::roundedFont(14, Theme::Weight::semibold));
    field_->setStyleSheet("background: transparent;");
    field_->viewport()->setAutoFillBackground(false);
    field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field_->document()->setDocumentMargin(0);
    field_->setTabChangesFocus(true);
    field_->setAccessibleName("Answer");
    field_->installEventFilter(this);
    inside->addWidget(field_);
    row->addWidget(face, 1, Qt::AlignBottom);

    auto* send = new StickerButton(QString(), StickerButtonStyle{true, true});
    send->setSymbol("send");
    send->setToolTip("Send (Return)");
    send->setAccessibleName("Send");
    send_ = send;
    row->addWidget(send, 0, Qt::AlignBottom);
    column->addLayout(row);

    field_->setPlainText(model_.draft());
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        // The model takes the text first, because refresh() reads the model's draft, not the
        // field, to enable the button.
        model_.setDraft(field_->toPlainText());
        fitHeight();
        refresh();
    });
    connect(&model_, &ChatModel::draftChanged, this, &ChatComposer::followDraft);
    connect(send, &QAbstractButton::clicked, &model_, [this] { model_.send(); });
    fitHeight();
    refresh();
}

void ChatComposer::refresh() {
    field_->setPlaceholderText(model_.retrying() ? QString::fromUtf8("Try the answer again\u2026")
                                                 : QString::fromUtf8("Your answer\u2026"));
    send_->setEnabled(!model_.busy() && !model_.draft().trimmed().isEmpty());
    const std::optional<QString>& error = model_.error();
    error_->setVisible(error.has_value());
    error_->setText(error.value_or(QString()));
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, Theme::pink.strong.current());
    error_->setPalette(palette);
}

void ChatComposer::followDraft() {
    // An edit in the field returns here as draftChanged with equal text. Without this stop,
    // setPlainText() would throw the cursor to the start and clear the undo history at every key.
    if (field_->toPlainText() == model_.draft()) return;
    field_->setPlainText(model_.draft());
    field_->moveCursor(QTextCursor::End);
}

void ChatComposer::fitHeight() {
    // One to five lines of the wrapped text; more scroll.
    const QFontMetricsF metrics(field_->font());
    // Counts lines after wrapping: three paragraphs of which one wraps once make 4. A block not
    // laid out yet reports 0 lines and counts as 1.
    int lines = 0;
    for (QTextBlock block = field_->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(block.layout() ? block.layout()->lineCount() : 1, 1);
    lines = std::clamp(lines, 1, 5);
    field_->setFixedHeight(static_cast<int>(std::ceil(metrics.lineSpacing() * lines)) + 2);
}

bool ChatComposer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Shift is tested before the plain case, which would otherwise send. Returning true keeps
        // the key from the field, so it adds no second line break.
        if (enter && (key->modifiers() & Qt::ShiftModifier)) {
            field_->insertPlainText("\n");
            return true;
        }
        if (enter) {
            // The key works even while the button is disabled; send() itself ignores a blank draft
            // or a busy model.
            model_.send();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quillmore
