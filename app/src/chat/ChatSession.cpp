// The conversation screen: header, transcript, composer and margin.
#include "chat/ChatSession.h"

#include "base/Formatting.h"
#include "chat/ChatComposer.h"
#include "chat/ChatGym.h"
#include "chat/ChatMargin.h"
#include "chat/ChatPicker.h"
#include "chat/ChatSegments.h"
#include "chat/ChatText.h"
#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"
#include "widgets/CardParts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {
namespace {

// Builds the conversation screen once and then brings it in line with the model each time the
// model reports a change. refresh() compares a text key to decide on a new header, then shows
// either the attempt gym or the transcript, and last updates the composer and the margin. The
// transcript keeps one widget per turn, stored under the turn's id next to a copy of what it
// shows, and builds a widget again only when that copy differs. Clicks go to the model and come
// back as its changed signal. Replaced widgets are hidden and deleted later, since a change may
// start from a click inside them.
constexpr int kBubbleWidth = 300;  // the widest a bubble's text runs before it wraps

// A bubble's text: as wide as it needs up to kBubbleWidth, then wrapped, selectable.
class BubbleText : public StyledTextView {
public:
    BubbleText(const StyledText& text, DynamicColor color, qreal lineSpacing)
        : StyledTextView(text, 14, Theme::Weight::semibold, color, lineSpacing) {
        // Wrapping is turned off first so that idealWidth() gives the length of the text
        // unwrapped. A width of 120.3 becomes 121 + 2 = 123, while 410 is cut to 300 and wraps. An
        // empty text still gets a width of 8.
        document()->setTextWidth(-1);
        const int ideal = static_cast<int>(std::ceil(document()->idealWidth())) + 2;
        setFixedWidth(std::clamp(ideal, 8, kBubbleWidth));
        // The height depends on the width, so it has to be taken after the width is fixed.
        setFixedHeight(heightForWidth(width()));
        setAccessibleName(text.plain());
    }
};

// The avatar: the scenario's symbol in a ringed circle of its pastel.
class Avatar : public QWidget {
public:
    explicit Avatar(ScenarioLook look) : look_(std::move(look)) { setFixedSize(26, 26); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Theme::ink.current(), 2));
        p.setBrush(look_.hue.pastel.current());
        p.drawEllipse(Painting::inside(QRectF(rect()), 2));
        // An 11 wide symbol at 7.5 sits in the middle of the 26 wide circle: (26 - 11) / 2 = 7.5.
        p.drawPixmap(QPointF(7.5, 7.5), Theme::symbol(look_.symbol, Theme::ink.current(), 11, true, devicePixelRatioF()));
    }

private:
    ScenarioLook look_;
};

// The learner's bubble: a click anywhere on it selects its turn; the butter ring around it marks
// the selected turn.
class LearnerBubble : public QWidget {
public:
    // Takes over the text widget through the layouts. The margin of 3 around the face is the room
    // in which paintEvent() draws the ring, and it is kept without a ring too, so selecting a turn
    // does not shift its bubble.
    LearnerBubble(QWidget* text, bool ring, std::function<void()> select) : ring_(ring), select_(std::move(select)) {
        auto* holder = new QVBoxLayout(this);
        holder->setContentsMargins(3, 3, 3, 3);
        auto* face = new Sticker(Theme::blue.pastel, 16, 3, 2);
        auto* inside = new QVBoxLayout(face);
        inside->setContentsMargins(12, 8, 12, 8 + 3);
        inside->addWidget(text);
        holder->addWidget(face);
        setObjectName("myBubble");
        // A press on the text or the face goes to that child and not to this widget, so the bubble
        // listens in on all its descendants. This has to come after the children are added, as
        // findChildren() sees only those already there.
        for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    }
    bool ringed() const { return ring_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!ring_) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Theme::butter.current(), 3));
        // The bottom 3 are left out so the ring follows the face and not the drop under it. Its
        // radius is the face's 16 plus the ring's own width of 3.
        p.drawPath(Painting::rounded(Painting::inside(QRectF(rect()).adjusted(0, 0, 0, -3), 3), 19));
    }
    void mousePressEvent(QMouseEvent*) override { select_(); }
    bool eventFilter(QObject*, QEvent* event) override {
        // One press can call select_ more than once when a child ignores it and it travels up to
        // its parent, so select_ has to bear being repeated.
        if (event->type() == QEvent::MouseButtonPress) select_();
        // The event is passed on, which keeps the text selectable by mouse.
        return false;
    }

private:
    bool ring_;
    std::function<void()> select_;
};

// Widgets added to a layout that has no widget yet get their parent when the layout is set here.
// The result itself has no parent until the caller adds it to a layout.
QWidget* holder(QLayout* layout) {
    auto* widget = new QWidget;
    widget->setLayout(layout);
    return widget;
}

}  // namespace

// The model is held by reference and must outlive the screen. refresh() runs last because it uses
// the scroll area, the composer and the margin, and it also puts the first header above the body.
ChatSession::ChatSession(ChatModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    conversation_ = new QVBoxLayout;
    conversation_->setSpacing(10);

    auto* rowsHolder = new QWidget;
    rows_ = cardparts::column(rowsHolder, 10);
    rows_->setContentsMargins(4, 6, 4, 6);
    rows_->addStretch(1);
    scroll_ = verticalScroll(rowsHolder, Qt::ScrollBarAlwaysOn);
    scroll_->setObjectName("transcript");
    conversation_->addWidget(scroll_, 1);
    composer_ = new ChatComposer(model_);
    conversation_->addWidget(composer_);
    body->addLayout(conversation_, 1);
    margin_ = new ChatMargin(model_);
    body->addWidget(margin_);
    column->addLayout(body, 1);

    QScrollBar* bar = scroll_->verticalScrollBar();
    // The animated value is the one that moves the bar, so each step of an animation arrives here
    // as a new bar position.
    scrollValue_.onChange = [this, bar] { bar->setValue(static_cast<int>(scrollValue_.value())); };
    // The content settles over a few layout passes: the end is followed until the learner moves
    // the transcript.
    connect(bar, &QScrollBar::rangeChanged, this, [this](int, int max) {
        // Each new range moves the target to the new maximum, in the same manner, animated or not,
        // that the last scrollToEnd() asked for.
        if (followEnd_) scrollValue_.animateTo(max, Motion::rows(), !animateScroll_ || Theme::reduceMotion());
    });
    // actionTriggered comes from the learner's use of the bar and not from setValue(), so the
    // animation above does not end its own following.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { followEnd_ = false; });
    connect(&model_, &ChatModel::changed, this, &ChatSession::refresh);
    refresh();
}

// The screen opens at its end at once, without a visible run through the transcript.
void ChatSession::showEvent(QShowEvent*) { scrollToEnd(false); }

void ChatSession::scrollToEnd(bool animated) {
    // Both flags are set before the scroll starts, because the rangeChanged handler reads them
    // when the layout settles afterwards.
    animateScroll_ = animated;
    followEnd_ = true;
    // When the content's height does not change, nothing will announce a new range.
    QScrollBar* bar = scroll_->verticalScrollBar();
    // The learner may have moved the bar by hand, which the animated value does not know. It is
    // first set to the bar's position without animation, so that the move to the end starts from
    // what is on screen.
    scrollValue_.animateTo(bar->value(), Motion::rows(), true);
    scrollValue_.animateTo(bar->maximum(), Motion::rows(), !animated || Theme::reduceMotion());
}

void ChatSession::refresh() {
    // The header changes with few things; most changes leave it as it is.
    const QString headerKey = QStringList{model_.scenario() ? model_.scenario()->id : QString(),
                                          model_.scenario() ? model_.scenario()->title + model_.scenario()->tone : QString(),
                                          QString::number(model_.retrying()), QString::number(model_.answerNumber()),
                                          QString::number(model_.feedbackLive()), QString::number(model_.turns().isEmpty())}
                                  .join('|');
    // The key must hold everything header() reads from the model, or the header would go stale.
    // With id s1, title A, tone warm, no retry, answer 3, live feedback and some turns it reads
    // s1|Awarm|0|3|1|0.
    if (!header_ || headerKey != headerKey_) {
        headerKey_ = headerKey;
        QWidget* old = header_;
        header_ = header();
        if (old) {
            // replaceWidget() hands back the layout item of the old header, which is then ours to
            // delete. The old widget is not deleted with it and is dealt with below.
            delete layout()->replaceWidget(old, header_);
            old->hide();
            old->deleteLater();
        } else {
            static_cast<QVBoxLayout*>(layout())->insertWidget(0, header_);
        }
    }

    // During a retry the gym takes the transcript's place at the top of the conversation. The
    // transcript is not refreshed meanwhile; it catches up when the retry ends, because its blocks
    // are compared with the turns as they are then.
    if (model_.retrying()) {
        scroll_->hide();
        if (!gym_) {
            gym_ = new ChatGym(model_);
            conversation_->insertWidget(0, gym_, 1);
        } else {
            gym_->refresh();
        }
    } else {
        if (gym_) {
            gym_->hide();
            gym_->deleteLater();
            // gym_ is a plain pointer that gym() hands out, so it is cleared at once, and the next
            // retry makes a new gym.
            gym_ = nullptr;
        }
        scroll_->show();
        refreshTranscript();
    }
    // The composer goes away only when the chat has its closing line and no retry is running. A
    // retry started after the closing line brings it back.
    composer_->setVisible(!(model_.closing() && !model_.retrying()));
    composer_->refresh();
    margin_->refresh();
}

QWidget* ChatSession::header() {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->setContentsMargins(0, 0, 0, 0);
    if (const auto& scenario = model_.scenario()) {
        const ScenarioLook look = ScenarioLook::of(scenario->id);
        row->addWidget(new IconChip(look.symbol, look.hue.pastel, 32));
        row->addWidget(plainLabel(scenario->title, 17, Theme::Weight::heavy, Theme::ink, false));
        row->addWidget(new Tag(ChatPicker::capitalised(scenario->tone), look.hue.pastel, Theme::ink));
    }
    if (model_.retrying()) row->addWidget(new Tag("Trying again", Theme::butter, Theme::onButter));
    row->addStretch(1);
    auto* counter = new EqualDigitsLabel("Answer " + Formatting::integer(model_.answerNumber()) + " of " +
                                             Formatting::integer(ChatModel::kTurns),
                                         12, Theme::Weight::bold, Theme::inkSoft);
    counter->setObjectName("counter");
    row->addWidget(counter);
    // The switch has no way to change its value after it is made. A new value reaches it through
    // the header key, which holds feedbackLive() and so leads to a new header.
    row->addWidget(new ChatSegments(model_.feedbackLive(), [this](bool live) { model_.setFeedbackLive(live); }));
    auto* end = new StickerButton(model_.turns().isEmpty() ? "Back" : "End", StickerButtonStyle{false, true});
    end->setObjectName("end");
    // Back and End do the same thing here; only the label depends on whether there are turns.
    connect(end, &QAbstractButton::clicked, &model_, [this] { model_.finish(); });
    row->addWidget(end);
    return holder(row);
}

void ChatSession::refreshTranscript() {
    // Turns no longer in the chat go; the others are kept unless what they show changed.
    QSet<QUuid> present;
    for (const ChatTurn& turn : model_.turns()) present.insert(turn.id);
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (!present.contains(it.key())) {
            // The widget is a QPointer, so it reads as null if the widget has already been deleted
            // elsewhere.
            if (it->widget) {
                it->widget->hide();
                it->widget->deleteLater();
            }
            // erase() returns the next entry, so the iterator is moved on by hand only when
            // nothing was erased.
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
    // This compares with the previous pass, so it has to be read before order_ is cleared and
    // before shownClosing_ is updated.
    const bool changed = order_.size() != model_.turns().size() || shownClosing_ != model_.closing();
    bool anyBuilt = false;
    order_.clear();
    const QUuid latestId = model_.latest() ? model_.latest()->id : QUuid();
    // With nothing selected the latest turn counts as selected. myBubble() uses the same rule for
    // its ring, and the two must agree or a ring would stay on a block that was not rebuilt.
    const QUuid selectedId = model_.selected().value_or(latestId);
    for (const ChatTurn& turn : model_.turns()) {
        const bool latest = turn.id == latestId;
        // Whatever a block's look depends on has to be part of Shown. Busy is counted for the
        // latest turn only, so that waiting for an answer does not rebuild the older ones. When a
        // fourth turn follows three, the third is rebuilt because it is no longer the latest, the
        // fourth is new, and the first two stay if nothing else about them changed.
        const Shown shown{turn, latest, turn.id == selectedId, model_.feedbackLive(), latest && model_.busy()};
        // A turn seen for the first time gets an empty entry here, whose null widget makes the
        // next test build it. The reference holds because nothing else is added to blocks_ while
        // it is in use.
        Block& block = blocks_[turn.id];
        if (!block.widget || !(block.shown == shown)) {
            // Hidden at once: it may stay until the event loop deletes it.
            if (block.widget) {
                block.widget->hide();
                block.widget->deleteLater();
            }
            block = {shown, turnBlock(turn, latest)};
            anyBuilt = true;
        }
        order_.append(turn.id);
    }
    // Lay the rows out again in order: the opener, the turns, the tail, the end anchor.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        // The stretch has no widget, and tail_ is null on the first pass. Without the first test
        // the two nulls would match and tail_ would be used while null.
        if (item->widget() && item->widget() == tail_) {
            tail_->hide();
            tail_->deleteLater();
            tail_ = nullptr;
        }
        // Deleting the item leaves its widget alive, so the kept blocks can be added again below.
        delete item;
    }
    for (const QUuid& id : order_) rows_->addWidget(blocks_[id].widget);
    tail_ = tail();
    rows_->addWidget(tail_);
    rows_->addStretch(1);
    // The tail is rebuilt on every pass and does not count as built, so the arrival of the closing
    // line is noticed through changed instead.
    if (changed || anyBuilt) scrollToEnd(true);
    shownClosing_ = model_.closing();
}

// Holds the partner's line and the answer to it. The question that follows belongs to the tail
// until it has a turn of its own.
QWidget* ChatSession::turnBlock(const ChatTurn& turn, bool latest) {
    ++turnBuilds_;
    auto* block = new QWidget;
    QVBoxLayout* column = cardparts::column(block, 10);
    column->addWidget(aiBubble(turn.question, false));
    column->addWidget(myBubble(turn, latest));
    return block;
}

QWidget* ChatSession::tail() {
    auto* block = new QWidget;
    QVBoxLayout* column = cardparts::column(block, 10);
    const ChatTurn* latest = model_.latest();
    // Before the first answer there is no turn to carry the opener, so the tail shows it.
    if (!latest && model_.scenario()) column->addWidget(aiBubble(model_.scenario()->opener, false));
    // The next question waits until an attempt is chosen and the model is idle, and a closing line
    // takes its place.
    if (latest && latest->chosen && !model_.busy() && !model_.closing()) {
        if (const auto question = model_.question()) column->addWidget(aiBubble(*question, false));
    }
    // last() must not be called on an empty list. An attempt still waiting shows the typing bubble
    // even if it also holds an error.
    if (latest && !latest->attempts.isEmpty()) {
        const ChatAttempt& last = latest->attempts.last();
        if (last.waiting())
            column->addWidget(aiBubble(QString::fromUtf8("Typing\u2026"), true));
        else if (last.error)
            column->addWidget(failed(*last.error));
    }
    if (const auto& closing = model_.closing()) {
        column->addWidget(aiBubble(*closing, false));
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 4, 0, 0);
        row->addStretch(1);
        auto* insights = new StickerButton("See your insights", StickerButtonStyle{true});
        insights->setObjectName("insights");
        connect(insights, &QAbstractButton::clicked, &model_, [this] { model_.finish(); });
        row->addWidget(insights);
        column->addLayout(row);
    }
    auto* anchor = new QWidget;
    anchor->setObjectName("end");
    anchor->setFixedHeight(4);
    column->addWidget(anchor);
    return block;
}

QWidget* ChatSession::aiBubble(const QString& text, bool soft) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 3);
    row->setSpacing(8);
    if (const auto& scenario = model_.scenario()) row->addWidget(new Avatar(ScenarioLook::of(scenario->id)), 0, Qt::AlignTop);
    auto* face = new Sticker(Theme::card, 16, 3, 2);
    auto* inside = new QVBoxLayout(face);
    inside->setContentsMargins(12, 8, 12, 8 + 3);
    auto* shown = new BubbleText(StyledText{{TextRun{text}}}, soft ? Theme::inkSoft : Theme::ink, 0);
    shown->setObjectName(soft ? "typing" : "partner");
    inside->addWidget(shown);
    row->addWidget(face, 0, Qt::AlignTop);
    row->addStretch(1);
    // The 60 kept free here and the 60 at the left of the learner's bubbles hold the two sides
    // apart even when a bubble has its full width.
    row->addSpacing(60);
    return holder(row);
}

QWidget* ChatSession::myBubble(const ChatTurn& turn, bool latest) {
    // There may be no attempt to show. The bubble is then built with empty text, and the score row
    // is left out.
    const ChatAttempt* attempt = turn.shown();
    const bool live = model_.feedbackLive();
    const QUuid selectedId = model_.selected().value_or(model_.latest() ? model_.latest()->id : QUuid());
    auto* block = new QWidget;
    QVBoxLayout* column = cardparts::column(block, 6);
    column->setContentsMargins(0, 0, 0, 3);

    auto* bubbleRow = new QHBoxLayout;
    bubbleRow->addSpacing(60);
    bubbleRow->addStretch(1);
    const QList<Issue> marks = live && attempt ? attempt->issues : QList<Issue>{};
    auto* text = new BubbleText(ChatText::beads(attempt ? attempt->text : QString(), marks), Theme::ink, 2);
    text->setObjectName("mine");
    const QUuid id = turn.id;
    // The id is copied into the click handler, as the turn is only a reference and may be gone by
    // the time of a click. The ring appears only with live feedback, though a click selects the
    // turn either way.
    bubbleRow->addWidget(new LearnerBubble(text, live && turn.id == selectedId, [this, id] { model_.setSelected(id); }));
    column->addLayout(bubbleRow);

    if (live && attempt && attempt->score()) {
        auto* scoreRow = new QHBoxLayout;
        scoreRow->setSpacing(8);
        scoreRow->addStretch(1);
        if (turn.attempts.size() >= 2)
            scoreRow->addWidget(plainLabel(Formatting::integer(turn.attempts.size()) + " tries", 11, Theme::Weight::bold,
                                           Theme::inkSoft, false));
        auto* score = new EqualDigitsLabel("Score " + Formatting::integer(*attempt->score()), 12, Theme::Weight::heavy,
                                           Theme::ink);
        score->setObjectName("score");
        scoreRow->addWidget(score);
        // Only the latest turn can be tried again, and only while the model is idle. That is why
        // latest and busy are part of Shown: the button comes and goes with a rebuild.
        if (latest && !model_.busy()) {
            auto* again = new StickerButton("Try again", StickerButtonStyle{true, true});
            again->setSymbol("rotate");
            connect(again, &QAbstractButton::clicked, &model_, [this] { model_.retry(); });
            scoreRow->addWidget(again);
        }
        column->addLayout(scoreRow);
    }
    return block;
}

// Stands in the tail, so it disappears with the next refresh of the transcript once the latest
// attempt no longer has an error.
QWidget* ChatSession::failed(const QString& error) {
    auto* panel = new SoftPanel(Theme::amber.pastel, 14);
    panel->setObjectName("failed");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(symbolLabel("filled/message-report", Theme::amber.strong, 16));
    QLabel* text = plainLabel(error, 13, Theme::Weight::semibold, Theme::ink);
    text->setObjectName("failure");
    row->addWidget(text, 1);
    row->addSpacing(4);
    auto* again = new LinkAction("Send again");
    connect(again, &QAbstractButton::clicked, &model_, [this] { model_.resend(); });
    row->addWidget(again);
    return panel;
}

}  // namespace quillmore
