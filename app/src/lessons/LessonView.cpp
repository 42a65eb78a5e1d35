// The lesson window's screens.
#include "lessons/LessonView.h"

#include "base/Formatting.h"
#include "base/RepeatingTimer.h"
#include "engine/ModelState.h"
#include "lessons/SavedDate.h"
#include "platform/Clock.h"
#include "practice/SummaryView.h"
#include "preferences/SettingsPane.h"
#include "ui/Controls.h"
#include "ui/DefaultAction.h"
#include "ui/EqualDigits.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"
#include "widgets/CardParts.h"
#include "widgets/ModelNotice.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

using LessonPhase = LessonModel::Phase;

Tag* lessonTag() { return new Tag("5-min lesson", Theme::butter, Theme::onButter); }

// The tag takes the pastel of the category's hue, the same fill the intro gives the panel of the
// learner's mistakes.
Tag* categoryTag(const QString& category) {
    return new Tag(Issue::title(category), Theme::hueForCategory(category).pastel, Theme::ink);
}

// The layout comes back without a parent, so the caller has to add it to its own. The trailing
// stretch keeps the tags at the left and pushes anything appended later, such as the intro's saved
// date, to the right edge.
QHBoxLayout* tagRow(const QString& category) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(lessonTag(), 0, Qt::AlignVCenter);
    row->addWidget(categoryTag(category), 0, Qt::AlignVCenter);
    row->addStretch(1);
    return row;
}

// Both parts are aligned to the top, so the bulb stays beside the first line of a tip that runs
// over several. The text has the stretch and takes the width the bulb leaves.
QWidget* tipRow(const QString& tip) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(symbolLabel("bulb", Theme::amber.strong, 13), 0, Qt::AlignTop);
    row->addWidget(plainLabel(tip, 13, Theme::Weight::semibold, Theme::ink), 1, Qt::AlignTop);
    return line;
}

// A soft panel around `content` with `padding` on every side.
SoftPanel* panel(DynamicColor fill, qreal radius, int padding, QWidget* content) {
    // Adding the content to the panel's layout makes the panel its parent, so deleting the panel
    // deletes the content too.
    auto* shape = new SoftPanel(fill, radius);
    auto* inside = new QVBoxLayout(shape);
    inside->setContentsMargins(padding, padding, padding, padding);
    inside->addWidget(content);
    return shape;
}

// The sentence is put back together around its gap, with the expected answer in bold: "She ",
// "goes" and " home" read as "She goes home". An empty expected answer shows as a dash, so the
// place of the gap can still be seen, and an empty explanation adds no line.
QWidget* reviewCard(const Exercise& exercise, const Grade& grade) {
    auto* lines = new QWidget;
    QVBoxLayout* column = cardparts::column(lines, 2);
    StyledText sentence;
    sentence.add({exercise.before})
        .add({grade.expected.isEmpty() ? QString("—") : grade.expected, {}, Theme::Weight::bold})
        .add({exercise.after});
    column->addWidget(new StyledTextView(sentence, 14, Theme::Weight::semibold, Theme::ink));
    if (!grade.explanation.isEmpty())
        column->addWidget(plainLabel(grade.explanation, 12, Theme::Weight::medium, Theme::inkSoft));
    return panel(Theme::card, 16, 12, lines);
}

}  // namespace

// The close parameter is moved into close_, so the practice view must be given the member and not
// the parameter. Members are initialised in the order the class declares them, so close_ has to be
// declared before practiceView_.
LessonView::LessonView(LessonModel& model, ModelState& modelState, Clock& clock, Scheduler& scheduler,
                       std::function<void()> close, QWidget* parent)
    : QWidget(parent),
      model_(model),
      modelState_(modelState),
      clock_(clock),
      close_(std::move(close)),
      stack_(new QStackedLayout(this)),
      page_(new QWidget),
      practiceView_(new PracticeView(model.practice(), close_)),
      actions_(new DefaultAction(this)),
      timer_(std::make_unique<RepeatingTimer>(scheduler)) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    page_->setFixedSize(kWidth, kHeight);
    auto* body = new QVBoxLayout(page_);
    body->setContentsMargins(24, 24, 24, 24);
    body->setSpacing(16);
    // The stack holds two lasting pages. The page has its content replaced on each rebuild outside
    // the exercises, while the practice view is kept, so switching screens does not recreate it.
    stack_->addWidget(page_);
    stack_->addWidget(practiceView_);
    connect(&model_, &LessonModel::changed, this, &LessonView::rebuild);
    // The summary follows the practice session's counters.
    connect(&model_.practice(), &PracticeModel::changed, this, [this] {
        // During the exercises the practice view shows the session itself; a rebuild on each
        // change there would just set the focus again.
        if (model_.phase() == LessonPhase::summary) rebuild();
    });
    Theme::watchAppearance(this, [this] { rebuild(); });
    // The model's state matters to the failed screen, where ready() chooses between the setup
    // notice and the retry screen.
    connect(&modelState_, &ModelState::changed, this, [this] {
        if (model_.phase() == LessonPhase::failed) rebuild();
    });
    // The phase the model already has sends no signal, so the first screen is built by hand.
    rebuild();
}

// Defined here because the unique_ptr needs the complete RepeatingTimer type to delete it, and
// this file includes that type.
LessonView::~LessonView() = default;

QAbstractButton* LessonView::defaultButton() const { return actions_->button(); }
QAbstractButton* LessonView::cancelButton() const { return actions_->cancelButton(); }

void LessonView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Theme::paper.current()); }

// The bar fills evenly over 25 seconds and stops at 0.95, so it does not look finished while the
// reply is awaited: 10 seconds give 0.4, and the cap is reached at 23.75. A start time ahead of
// the clock counts as zero.
qreal LessonView::loadingValue(qreal seconds) { return std::min(std::max<qreal>(seconds, 0) / 25, 0.95); }

// Whole seconds are cut, not rounded, so 7.9 shows as "7 s"; a negative time shows as "0 s".
QString LessonView::elapsedText(qreal seconds) {
    return QString::number(static_cast<qint64>(std::trunc(std::max<qreal>(seconds, 0)))) + " s";
}

// The time is taken from the clock on each tick instead of counting ticks, so a late or skipped
// tick adds no error. After 1500 ms the bar gets 0.06 and the label "1 s".
void LessonView::tick() {
    const qreal seconds = model_.startedAt().msecsTo(clock_.now()) / 1000.0;
    if (loadingBar_) loadingBar_->setValue(loadingValue(seconds));
    if (elapsed_) elapsed_->setText(elapsedText(seconds));
}

// Builds the screen for the current phase from scratch: it drops the old content, timer and button
// registrations, lets one case fill a new content widget, then shows and registers the result at
// the end. The exercises phase leaves early, as it has a page of its own.
void LessonView::rebuild() {
    // The loading case starts the timer again; in the other phases it must stay stopped, since
    // there is no bar to move.
    timer_->stop();
    if (content_) {
        // The old content may be the sender of the change (a button's click): it goes later.
        content_->hide();
        content_->deleteLater();
    }
    // The registered buttons belong to the content being dropped, so they are let go before new
    // ones are chosen.
    actions_->setButton(nullptr);
    actions_->setCancelButton(nullptr);
    // These two point into the old content; tick() skips them while they are null.
    loadingBar_ = nullptr;
    elapsed_ = nullptr;

    if (model_.phase() == LessonPhase::exercises) {
        stack_->setCurrentWidget(practiceView_);
        // The practice view put the keyboard on its answer field while it was hidden.
        QWidget* answer = practiceView_->findChild<QWidget*>("answer");
        (answer && answer->isVisible() ? answer : static_cast<QWidget*>(practiceView_))->setFocus();
        // No content is made here, and both button registrations stay cleared while the practice
        // view is in front.
        return;
    }

    auto* content = new QWidget(page_);
    content_ = content;
    // A case that leaves one of these null ends up with no default or no cancel action. Loading
    // sets just the cancel button; the other screens set just the primary one.
    QAbstractButton* primary = nullptr;
    QAbstractButton* cancel = nullptr;
    const QString category = model_.category();

    switch (model_.phase()) {
        case LessonPhase::loading: {
            QVBoxLayout* stack = cardparts::column(content, 16);
            stack->addLayout(tagRow(category));
            // This stretch and its twin below the timer centre the message, with the tags held at
            // the top and Cancel at the bottom.
            stack->addStretch(1);
            auto* heading = new QHBoxLayout;
            heading->setSpacing(14);
            heading->addWidget(new IconChip("writing", Theme::lilac.pastel, 52), 0, Qt::AlignVCenter);
            auto* words = new QVBoxLayout;
            words->setSpacing(4);
            words->addWidget(plainLabel("Writing your lesson…", 26, Theme::Weight::heavy, Theme::ink));
            words->addWidget(plainLabel("The local model is writing an explanation and new exercises from your own "
                                        "mistakes. This usually takes 15–30 seconds.",
                                        14, Theme::Weight::medium, Theme::inkSoft));
            heading->addLayout(words, 1);
            stack->addLayout(heading);
            auto* timer = new QVBoxLayout;
            timer->setSpacing(6);
            // The first values come from the real elapsed time, so a rebuild in mid-load, such as
            // on a change of appearance, carries on where it was: at 12 seconds the bar starts at
            // 0.48, not at zero.
            const qreal seconds = model_.startedAt().msecsTo(clock_.now()) / 1000.0;
            loadingBar_ = new StickerProgress(loadingValue(seconds), Theme::lilac.strong);
            timer->addWidget(loadingBar_);
            elapsed_ = new EqualDigitsLabel(elapsedText(seconds), 12, Theme::Weight::bold, Theme::inkSoft);
            timer->addWidget(elapsed_);
            stack->addLayout(timer);
            stack->addStretch(1);
            auto* buttons = new QHBoxLayout;
            buttons->addStretch(1);
            cancel = actionButton("Cancel", false, close_);
            buttons->addWidget(cancel);
            stack->addLayout(buttons);
            timer_->start(std::chrono::seconds(1), this, [this] { tick(); });
            break;
        }
        case LessonPhase::failed: {
            QVBoxLayout* stack = cardparts::column(content, 14);
            // When the model becomes ready while this screen is up, its changed signal rebuilds
            // the view and the retry screen below takes over.
            if (!modelState_.ready()) {
                // No lesson is written without the model: its state and its setup, and nothing to retry.
                stack->addWidget(new IconChip("cpu", Theme::amber.pastel, 52));
                stack->addWidget(plainLabel("This lesson needs the AI model", 26, Theme::Weight::heavy, Theme::ink));
                auto* notice = new ModelNotice(modelState_, QString());
                stack->addWidget(notice);
                stack->addStretch(1);
                auto* buttons = new QHBoxLayout;
                buttons->addWidget(actionButton("Close", false, close_));
                buttons->addStretch(1);
                stack->addLayout(buttons);
                // The notice's own button becomes the default action, as this screen has no retry.
                primary = notice->button();
                // This leaves the switch, not just the if, so the shared steps after the switch
                // still run.
                break;
            }
            stack->addWidget(new IconChip("message-exclamation", Theme::amber.pastel, 52));
            stack->addWidget(plainLabel("Couldn't write this lesson", 26, Theme::Weight::heavy, Theme::ink));
            // The text is empty when the failed reply brought no message.
            stack->addWidget(plainLabel(model_.error(), 14, Theme::Weight::medium, Theme::inkSoft));
            {
                // The pane by the title the settings window gives it, as the way there.
                auto* where = new QHBoxLayout;
                where->setSpacing(6);
                where->addWidget(plainLabel("Lessons are written by the local model:", 13, Theme::Weight::medium,
                                            Theme::inkSoft, false));
                auto* open = cardparts::link(QString("Settings \u2192 %1").arg(SettingsPanes::info(SettingsPane::model).title),
                                             [this] { modelState_.openSettings(); });
                open->setObjectName("modelSettings");
                where->addWidget(open);
                where->addStretch(1);
                stack->addLayout(where);
            }
            stack->addWidget(plainLabel("Small models sometimes write exercises that don't pass the checks; trying "
                                        "again usually works.",
                                        13, Theme::Weight::medium, Theme::inkSoft));
            stack->addStretch(1);
            auto* buttons = new QHBoxLayout;
            buttons->addWidget(actionButton("Close", false, close_));
            buttons->addStretch(1);
            // Asks for a newly written lesson that opens on its intro, even if the request that
            // failed was a Repeat, which would have gone straight to the exercises.
            primary = actionButton("Try again", true, [this] { model_.load(model_.category(), true, false); });
            buttons->addWidget(primary);
            stack->addLayout(buttons);
            break;
        }
        case LessonPhase::intro: {
            QVBoxLayout* stack = cardparts::column(content, 14);
            // Guards the dereference below. The model stores the lesson before it enters the intro
            // phase, so a reply that arrives normally passes this check.
            if (!model_.lesson()) break;
            // A reference into the model's own lesson, which the next successful load replaces; it
            // is used while building and must not be captured by the button callbacks.
            const FocusLesson& lesson = *model_.lesson();
            QHBoxLayout* header = tagRow(category);
            if (lesson.cached)
                header->addWidget(plainLabel("Saved " + savedDate(lesson.created, clock_.now()), 12,
                                             Theme::Weight::bold, Theme::inkSoft, false),
                                  0, Qt::AlignVCenter);
            stack->addLayout(header);
            stack->addWidget(plainLabel(lesson.title, 26, Theme::Weight::heavy, Theme::ink));

            // The explanation, tips and mistakes go into one column that scrolls, while the title
            // above and the buttons below stay in place.
            auto* column = new QWidget;
            QVBoxLayout* parts = cardparts::column(column, 14);
            auto* explanation = new Sticker(Theme::card, 20, 4, 2);
            auto* inside = new QVBoxLayout(explanation);
            inside->setContentsMargins(16, 16, 16, 16);
            inside->addWidget(new StyledTextView(StyledText().add({lesson.explanation}), 15, Theme::Weight::semibold,
                                                 Theme::ink, 3));
            parts->addWidget(explanation);
            parts->addSpacing(4);
            if (!lesson.tips.isEmpty()) {
                auto* tips = new QWidget;
                QVBoxLayout* rows = cardparts::column(tips, 8);
                for (const QString& tip : lesson.tips) rows->addWidget(tipRow(tip));
                parts->addWidget(panel(Theme::amber.pastel, 18, 14, tips));
            }
            if (!lesson.mistakes.isEmpty()) {
                auto* mistakes = new QWidget;
                QVBoxLayout* rows = cardparts::column(mistakes, 6);
                rows->addWidget(plainLabel("From your writing", 13, Theme::Weight::heavy, Theme::inkSoft));
                // A correction with an empty replacement means the words should go, so it reads
                // "(remove)" instead of leaving a blank.
                for (const FocusLesson::Mistake& mistake : lesson.mistakes)
                    rows->addWidget(correctionLine(mistake.original,
                                                   mistake.replacement.isEmpty() ? QString("(remove)")
                                                                                 : mistake.replacement));
                SoftPanel* shape = panel(Theme::hueForCategory(category).pastel, 18, 14, mistakes);
                shape->setOpacity(0.6);
                parts->addWidget(shape);
            }
            parts->addStretch(1);
            // The page has a fixed height, so the scroll area takes the stretch: a long lesson
            // scrolls instead of pushing the buttons out.
            stack->addWidget(verticalScroll(column), 1);

            auto* buttons = new QHBoxLayout;
            buttons->setSpacing(10);
            buttons->addWidget(actionButton("New lesson", false, [this] { model_.load(model_.category(), true, false); }));
            buttons->addStretch(1);
            // Starting uses the lesson already held and sends no request. A lesson with 6
            // exercises gives "Start · 6 exercises".
            primary = actionButton("Start · " + Formatting::integer(lesson.exercises.size()) + " exercises", true,
                             [this] { model_.start(); });
            buttons->addWidget(primary);
            stack->addLayout(buttons);
            break;
        }
        case LessonPhase::summary: {
            QVBoxLayout* stack = cardparts::column(content, 16);
            const PracticeModel& practice = model_.practice();
            stack->addLayout(SummaryView::scoreHeader(
                SummaryView::score(practice), "Lesson complete",
                practice.missed().isEmpty()
                    ? "Everything right. Your own mistakes keep coming back in Practice until they stick."
                    : "Read the rules for the ones you missed, then try the lesson again or ask for a new one."));
            // One tip, the first, is repeated as a reminder; without a lesson or tips the panel is
            // left out.
            if (model_.lesson() && !model_.lesson()->tips.isEmpty())
                stack->addWidget(panel(Theme::amber.pastel, 16, 12, tipRow(model_.lesson()->tips.first())));
            QList<QWidget*> cards;
            // Each missed exercise is paired with its grade, and the cards keep the session's
            // order. With nothing missed, the list is handed on empty.
            for (const auto& [exercise, grade] : practice.missed()) cards.append(reviewCard(exercise, grade));
            SummaryView::addReview(*stack, cards);
            auto* buttons = new QHBoxLayout;
            buttons->setSpacing(10);
            // Repeat does not insist on a new lesson and starts the exercises as soon as the reply
            // arrives, skipping the intro. New lesson does the opposite on both counts.
            buttons->addWidget(actionButton("Repeat", false, [this] { model_.load(model_.category(), false, true); }));
            buttons->addWidget(actionButton("New lesson", false, [this] { model_.load(model_.category(), true, false); }));
            buttons->addStretch(1);
            primary = actionButton("Done", true, close_);
            buttons->addWidget(primary);
            stack->addLayout(buttons);
            break;
        }
        // The early return above has dealt with this phase; the case is here so that the switch
        // names each one.
        case LessonPhase::exercises:
            break;
    }
    // The finished content goes into the page before the page is brought to the front, and the
    // buttons are registered once they are in place.
    page_->layout()->addWidget(content);
    stack_->setCurrentWidget(page_);
    actions_->setButton(primary);
    actions_->setCancelButton(cancel);
    // Takes the keyboard back to the view, as it may still be with the practice view or with a
    // button of the old content.
    setFocus();
}

}  // namespace quillmore
