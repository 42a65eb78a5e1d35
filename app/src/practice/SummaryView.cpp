// The session summary and the empty state.
#include "practice/SummaryView.h"

#include "base/Formatting.h"
#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmore::SummaryView {
namespace {

// Builds the screens shown when there is no exercise to answer, from small painted widgets, text
// helpers and two functions that fill a given view. doneView() puts the score header on top, turns
// each missed exercise into a review row, and sets the buttons under them. emptyView() explains
// why there is nothing to do and adds a line from the profile when there is one. Nothing here
// keeps state: the texts are read from the model as the view is filled, so a changed model needs a
// newly filled view.
class ScoreBadge : public QWidget {
public:
    explicit ScoreBadge(QString score) : score_(std::move(score)) {
        // The 5 extra pixels of height make room for the drop under the disc.
        setFixedSize(112, 112 + 5);
        setAccessibleName(score_ + " correct");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the disc's centre and back, so that the tilt turns the badge in
        // place and not around its top left corner.
        p.translate(56, 56);
        p.rotate(-6);
        p.translate(-56, -56);
        const QRectF disc(0, 0, 112, 112);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::lift.current());
        // The drop is painted first and the disc over it, which leaves just its lower edge
        // showing.
        p.drawEllipse(disc.translated(0, 5));
        p.setBrush(Theme::butter.current());
        p.drawEllipse(disc);
        p.setPen(QPen(Theme::ink.current(), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(Painting::inside(disc, 3));
        p.setPen(Theme::onButter.current());
        const QFont big = Theme::roundedFont(30, Theme::Weight::heavy);
        const QFont small = Theme::roundedFont(12, Theme::Weight::heavy);
        const qreal bigHeight = QFontMetricsF(big).height();
        const qreal smallHeight = QFontMetricsF(small).height();
        // Centres the two lines as one block: heights of 36 and 15 leave 61 of the 112 pixels, so
        // the block starts at 30.5.
        const qreal top = (112 - bigHeight - smallHeight) / 2;
        p.setFont(big);
        EqualDigits::draw(p, QRectF(0, top, 112, bigHeight), Qt::AlignHCenter, score_);
        p.setFont(small);
        p.drawText(QRectF(0, top + bigHeight, 112, smallHeight), Qt::AlignCenter, "correct");
    }

private:
    QString score_;
};

// The narrow capsule in a category's strong colour at the left of a review row.
class Capsule : public QWidget {
public:
    // Fixes only the width; the height comes from the row, so the capsule grows with the text
    // beside it. The corner radius of 3 is half the width, which rounds the ends fully.
    explicit Capsule(DynamicColor fill) : fill_(fill) { setFixedWidth(6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(Painting::rounded(QRectF(rect()), 3), fill_.current());
    }

private:
    DynamicColor fill_;
};

// Chooses the lines by exercise type. "find" and "split" show the expected text alone, "fix" shows
// the wrong text with a pointer to the full sentence on the next line, and any other type shows
// wrong and expected side by side.
QWidget* reviewRow(const Exercise& exercise, const Grade& grade) {
    auto* panel = new SoftPanel(Theme::card, 16);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    row->addWidget(categoryCapsule(Theme::hueForCategory(exercise.category).strong));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    const bool pointed = exercise.type == "find" || exercise.type == "split";
    const bool fix = exercise.type == "fix";
    if (pointed) {
        lines->addWidget(plainLabel(grade.expected, 14, Theme::Weight::semibold, Theme::ink));
    } else {
        // The "fix" answer gets a line of its own below, so this line only refers to it.
        lines->addWidget(correctionLine(exercise.wrong, fix ? QString("see below") : grade.expected));
        if (fix) lines->addWidget(plainLabel(grade.expected, 13, Theme::Weight::medium, Theme::ink));
    }
    if (!grade.explanation.isEmpty())
        lines->addWidget(plainLabel(grade.explanation, 12, Theme::Weight::medium, Theme::inkSoft));
    // The stretch gives the texts all the width the capsule leaves.
    row->addLayout(lines, 1);
    return panel;
}

}  // namespace

QWidget* scoreBadge(const QString& score) { return new ScoreBadge(score); }

QWidget* categoryCapsule(DynamicColor fill) { return new Capsule(fill); }

// Counts against every exercise of the session: 7 right out of 10 reads "7/10", and a session
// without exercises reads "0/0".
QString score(const PracticeModel& model) {
    return QString::number(model.correctCount()) + '/' + QString::number(model.exercises().size());
}

// Looks only at whether something was missed, not at how much: one miss in ten gets the same
// sentence as ten.
QString verdict(const PracticeModel& model) {
    if (!model.missed().isEmpty()) return "Nice work. The ones you missed come back later today.";
    return "Everything right. These come back in a few days, then less and less often until they stick.";
}

std::optional<QString> learningLine(const std::optional<Profile>& profile) {
    // Below 1 covers zero and any negative count, so the line never speaks of no mistakes.
    if (!profile || profile->learning < 1) return std::nullopt;
    return "You're working on " + Formatting::counted(profile->learning, "mistake", "mistakes") +
           ". They come back when they're due, so you review them just before you'd forget.";
}

QHBoxLayout* scoreHeader(const QString& score, const QString& title, const QString& verdict) {
    auto* header = new QHBoxLayout;
    header->setSpacing(18);
    header->setContentsMargins(0, 0, 0, 5);
    header->addWidget(scoreBadge(score), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(6);
    titles->addWidget(plainLabel(title, 28, Theme::Weight::heavy, Theme::ink, false));
    titles->addWidget(plainLabel(verdict, 14, Theme::Weight::medium, Theme::inkSoft));
    header->addLayout(titles, 1);
    return header;
}

void addReview(QVBoxLayout& stack, const QList<QWidget*>& cards) {
    // The stretch takes the place of the scroll area, which keeps the buttons that doneView() adds
    // next at the bottom.
    if (cards.isEmpty()) return stack.addStretch(1);
    stack.addWidget(plainLabel("To review", 17, Theme::Weight::heavy, Theme::ink, false));
    auto* rows = new QWidget;
    QVBoxLayout* list = cardparts::column(rows, 8);
    for (QWidget* card : cards) list->addWidget(card);
    // Keeps a short list packed at the top; without it the cards would share out the spare height.
    list->addStretch(1);
    QScrollArea* scroll = verticalScroll(rows, Qt::ScrollBarAlwaysOn);
    scroll->setObjectName("review");
    stack.addWidget(scroll, 1);
}

QAbstractButton* doneView(QWidget& view, PracticeModel& model, const std::function<void()>& close) {
    QVBoxLayout* stack = cardparts::column(&view, 16);
    stack->addLayout(scoreHeader(score(model), "Session complete", verdict(model)));
    QList<QWidget*> cards;
    // The rows are made without a parent and belong to nobody until addReview() puts them into its
    // list.
    for (const auto& [exercise, grade] : model.missed()) cards.append(reviewRow(exercise, grade));
    addReview(*stack, cards);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The click handler holds the model by reference, so the model has to outlive the button.
    buttons->addWidget(actionButton("Practice more", false, [&model] { model.start(); }));
    // Pushes "Practice more" to the left edge and "Done" to the right.
    buttons->addStretch(1);
    StickerButton* done = actionButton("Done", true, close);
    buttons->addWidget(done);
    stack->addLayout(buttons);
    return done;
}

QAbstractButton* emptyView(QWidget& view, const PracticeModel& model, const std::function<void()>& close) {
    QVBoxLayout* stack = cardparts::column(&view, 14);
    stack->addWidget(new IconChip("sparkles", Theme::mint.pastel, 52));
    stack->addWidget(plainLabel("Nothing to practice right now", 26, Theme::Weight::heavy, Theme::ink));
    // Without a profile, or with nothing being learnt, the line is left out and no gap stays in
    // its place.
    if (const auto line = learningLine(model.profile()))
        stack->addWidget(plainLabel(*line, 15, Theme::Weight::semibold, Theme::ink));
    stack->addWidget(plainLabel("Exercises come from mistakes you fix while writing. Accept suggestions as you type "
                                "and they turn into short drills here. One-off typos are skipped: a slip becomes an "
                                "exercise once it happens twice.",
                                14, Theme::Weight::medium, Theme::inkSoft));
    // Takes the spare height, so the texts stay at the top and the button at the bottom.
    stack->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    StickerButton* closing = actionButton("Close", true, close);
    buttons->addWidget(closing);
    stack->addLayout(buttons);
    return closing;
}

}  // namespace quillmore::SummaryView
