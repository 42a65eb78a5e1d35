// The practice view's frame, exercise frame and button row.
#include "practice/PracticeView.h"

#include "practice/ExerciseText.h"
#include "practice/FeedbackView.h"
#include "practice/SummaryView.h"
#include "ui/Controls.h"
#include "ui/DefaultAction.h"
#include "ui/Spinner.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {
namespace {

using Phase = PracticeModel::Phase;

// Draws the session by replacing its whole content: every changed() leads to rebuild(), which
// picks the content for the phase, then sets the default button and the focus. Clicks go the other
// way, into submit() and next(), whose changed() brings the next rebuild. Typing is the exception:
// it only reaches followInput(), which updates the Check button in place. Widgets are therefore
// short-lived, and what must outlast a rebuild is kept in the model or in this view's own members.
QLabel* hint(const QString& text) { return plainLabel(text, 12, Theme::Weight::bold, Theme::inkSoft, false); }

StickerButton* button(const QString& text, bool primary) { return new StickerButton(text, StickerButtonStyle{primary}); }

QScrollArea* scrolling(QWidget* inside) {
    QScrollArea* scroll = verticalScroll(inside);
    scroll->setObjectName("exercise");
    return scroll;
}

}  // namespace

PracticeView::PracticeView(PracticeModel& model, std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), close_(std::move(close)), hover_(this), defaultAction_(new DefaultAction(this)) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(24, 24, 24, 24);
    body->setSpacing(16);
    // The two signals are handled apart because a rebuild on each keystroke would replace the
    // field being typed in and lose its cursor.
    connect(&model_, &PracticeModel::changed, this, &PracticeView::rebuild);
    connect(&model_, &PracticeModel::inputChanged, this, &PracticeView::followInput);
    // Neither the phase nor the index changes here, so the hover survives this rebuild, and the
    // typed text comes back from the model.
    Theme::watchAppearance(this, [this] { rebuild(); });
    rebuild();
}

QAbstractButton* PracticeView::defaultButton() const { return defaultAction_->button(); }

void PracticeView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Theme::paper.current()); }

// The order matters: the hover is checked against the phase and index last shown before they are
// overwritten, and the new content is in the layout before the focus is set.
void PracticeView::rebuild() {
    ++builds_;
    // A hover belongs to one exercise in one phase.
    if (shownPhase_ != model_.phase() || shownIndex_ != model_.index()) hover_.set(std::nullopt);
    shownPhase_ = model_.phase();
    shownIndex_ = model_.index();

    if (content_) {
        // The old content may be the sender of the change (a button's click): it goes later.
        content_->hide();
        content_->deleteLater();
    }
    auto* content = new QWidget(this);
    content_ = content;
    // The old Check button goes away with the old content, so the pointer is cleared here;
    // buttonRow() sets it again only if it makes a new one.
    check_ = nullptr;
    QAbstractButton* primary = nullptr;
    QWidget* focus = nullptr;

    switch (model_.phase()) {
        case Phase::loading: {
            QVBoxLayout* stack = cardparts::column(content, 0);
            stack->addStretch(1);
            stack->addWidget(new Spinner(28), 0, Qt::AlignCenter);
            stack->addStretch(1);
            break;
        }
        case Phase::empty:
            primary = SummaryView::emptyView(*content, model_, close_);
            break;
        case Phase::done:
            primary = SummaryView::doneView(*content, model_, close_);
            break;
        case Phase::question:
        case Phase::answered: {
            QVBoxLayout* stack = cardparts::column(content, 16);
            // Guards against an index outside the list; the content then stays blank with no
            // default button.
            if (const Exercise* exercise = model_.current()) {
                stack->addWidget(scrolling(exerciseView(*exercise)), 1);
                stack->addLayout(buttonRow(*exercise));
                // The row's buttons become children of content only when addLayout() adopts the
                // row, so the search has to come after it. Rows without a button of this name give
                // null.
                primary = content->findChild<QAbstractButton*>("primary");
                // fillView() and fixView() give their field this name. Once answered the field is
                // disabled and can't take the keyboard, so it isn't looked up.
                if (model_.phase() == Phase::question) focus = content->findChild<QWidget*>("answer");
            }
            break;
        }
    }
    // The constructor installed a QVBoxLayout, which is what makes the cast valid. The old content
    // may still be in it, but a hidden widget takes up no room.
    static_cast<QVBoxLayout*>(layout())->addWidget(content);
    // Called even with null, so that the button of the previous content doesn't remain the
    // default.
    defaultAction_->setButton(primary);
    // The keyboard goes to the field to type in, else to the view, where Return finds the
    // default button.
    (focus ? focus : this)->setFocus();
}

QWidget* PracticeView::exerciseView(const Exercise& exercise) {
    auto* frame = new QWidget;
    QVBoxLayout* stack = cardparts::column(frame, 16);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    // The index counts from 0, so index 0 of 5 reads "1 of 5".
    const QString position = QString::number(model_.index() + 1) + " of " + QString::number(model_.exercises().size());
    header->addWidget(new Tag(position, Theme::butter, Theme::onButter), 0, Qt::AlignVCenter);
    header->addWidget(new Tag(Issue::title(exercise.category), Theme::hueForCategory(exercise.category).pastel,
                              Theme::ink),
                      0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(plainLabel(ExerciseText::origin(exercise), 12, Theme::Weight::bold, Theme::inkSoft, false), 0,
                      Qt::AlignVCenter);
    stack->addLayout(header);

    // An answered exercise counts at once, not only once the next one is shown.
    const qreal total = std::max<qsizetype>(model_.exercises().size(), 1);
    // With 5 exercises at index 1, the bar stands at 1/5 while the question is open and at 2/5
    // once it is answered. The total is a qreal, so the division keeps its fraction.
    const qsizetype answered = model_.index() + (model_.phase() == Phase::answered ? 1 : 0);
    stack->addWidget(new StickerProgress(answered / total, Theme::mint.strong));

    auto* sticker = new Sticker(Theme::card, 24, 5, 2);
    sticker->setObjectName("card");
    auto* cardStack = new QVBoxLayout(sticker);
    cardStack->setContentsMargins(18, 18, 18, 18);
    cardStack->setSpacing(14);
    cardStack->addWidget(plainLabel(ExerciseText::instruction(exercise), 22, Theme::Weight::heavy, Theme::ink));
    cardStack->addWidget(card(exercise));
    stack->addWidget(sticker);

    // The grade is tested as well as the phase because it is an optional, and it is dereferenced
    // here.
    if (model_.phase() == Phase::answered && model_.grade())
        stack->addWidget(FeedbackView::make(exercise, *model_.grade(), model_));
    stack->addStretch(1);
    return frame;
}

// Only split gets the hover, which is kept in this view so that it outlives the card. Any type not
// named here is shown as a fix card, and buttonRow() likewise gives it the Check button.
QWidget* PracticeView::card(const Exercise& exercise) {
    if (exercise.type == "choose") return chooseView(exercise, model_);
    if (exercise.type == "fill") return fillView(exercise, model_);
    if (exercise.type == "find") return wordsView(exercise, model_);
    if (exercise.type == "split") return splitView(exercise, model_, hover_);
    return fixView(exercise, model_);
}

// Which buttons appear depends on the phase first and then on the type. A button named "primary"
// is what rebuild() makes the default, so a row without one leaves Return with nothing to press.
QLayout* PracticeView::buttonRow(const Exercise& exercise) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    if (model_.phase() == Phase::answered) {
        row->addStretch(1);
        // At index 4 of 5, 4 + 1 reaches the size, so the button announces the results.
        const bool last = model_.index() + 1 >= model_.exercises().size();
        StickerButton* next = button(last ? "See results" : "Next", true);
        next->setObjectName("primary");
        connect(next, &QAbstractButton::clicked, &model_, [this] { model_.next(); });
        row->addWidget(next);
        return row;
    }
    if (exercise.type == "choose") {
        row->addWidget(hint(QString("Press 1–%1 to answer").arg(exercise.options.size())));
        row->addStretch(1);
        return row;
    }
    StickerButton* show = button("Show answer", false);
    // The empty string is stored as the chosen answer, which is how the feedback title tells this
    // from a wrong attempt.
    connect(show, &QAbstractButton::clicked, &model_, [this] { model_.submit(QString()); });
    row->addWidget(show);
    row->addStretch(1);
    if (exercise.type == "find" || exercise.type == "split") {
        row->addWidget(hint(exercise.type == "find" ? "Tap a word to answer"
                                                    : "Point at a word to preview, click to end the sentence there"));
        return row;
    }
    StickerButton* check = button("Check", true);
    check->setObjectName("primary");
    // The input is read at the click, not when the button is made, so it includes everything typed
    // since.
    connect(check, &QAbstractButton::clicked, &model_, [this] { model_.submit(model_.input()); });
    check_ = check;
    // Needs check_ to be set already; it gives the new button its first state, as no
    // inputChanged() need follow a rebuild.
    followInput();
    row->addWidget(check);
    return row;
}

void PracticeView::followInput() {
    // Blanks alone don't count as an answer. While a grade is awaited the button is off too:
    // submit() emits changed(), and the rebuild comes through here with checking() true. In phases
    // and types without a Check button there is nothing to update.
    if (check_) check_->setEnabled(!model_.input().trimmed().isEmpty() && !model_.checking());
}

}  // namespace quillmore
