// Switching the chat window's screens.
#include "chat/ChatView.h"

#include "chat/ChatComposer.h"
#include "chat/ChatPicker.h"
#include "chat/ChatSession.h"
#include "chat/ChatSummary.h"
#include "ui/DefaultAction.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillmore {

// Keeps one child screen in step with the model's phase. The model's change signal runs follow(),
// which returns early while the phase is the one already shown, so a screen survives changes
// within its phase. An appearance change forgets the shown phase first, which makes follow() build
// the same kind of screen anew.
ChatView::ChatView(ChatModel& model, ModelState& modelState, std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), modelState_(modelState), close_(std::move(close)), defaultAction_(new DefaultAction(this)) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(14);
    connect(&model_, &ChatModel::changed, this, &ChatView::follow);
    Theme::watchAppearance(this, [this] {
        shownPhase_.reset();
        follow();
    });
    follow();
}

void ChatView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Theme::paper.current()); }

void ChatView::showEvent(QShowEvent*) { model_.loadScenarios(); }

void ChatView::follow() {
    // An empty shownPhase_ equals no phase, so the first call and a call after a reset get past
    // this test.
    if (shownPhase_ == model_.phase()) return;
    shownPhase_ = model_.phase();
    if (screen_) {
        // The old screen may be the sender of the change (a button's click): it goes later.
        screen_->hide();
        screen_->deleteLater();
    }
    // The default button belongs to the screen that is going, so it is let go before the next
    // screen is made; just the summary sets one again.
    defaultAction_->setButton(nullptr);
    switch (model_.phase()) {
        case ChatModel::Phase::picking:
            screen_ = new ChatPicker(model_, modelState_);
            break;
        case ChatModel::Phase::chatting:
            screen_ = new ChatSession(model_);
            break;
        case ChatModel::Phase::summary: {
            auto* summary = new ChatSummary(model_, close_);
            defaultAction_->setButton(summary->defaultButton());
            // A rebuilt summary may have a new button, so it is asked for again. Qt drops the
            // connection when the summary is destroyed.
            connect(summary, &ChatSummary::rebuilt, this,
                    [this, summary] { defaultAction_->setButton(summary->defaultButton()); });
            screen_ = summary;
            break;
        }
    }
    // The screens are made without a parent; adding one to the layout gives it to this view, which
    // then owns it.
    layout()->addWidget(screen_);
    // The keyboard goes to the answer field, else to the view, where Return finds the default
    // button.
    if (auto* session = qobject_cast<ChatSession*>(screen_))
        session->composer()->field()->setFocus();
    else
        setFocus();
}

}  // namespace quillmore
