// The split card: the long sentence as a row of words; the pointer previews the cut after the
// word under it, a click ends the first sentence there, and once graded the engine's cut is
// marked in mint with the learner's pick coloured beside it.
#include "practice/ExerciseCards.h"

#include "practice/ExerciseText.h"
#include "ui/FlowLayout.h"
#include "ui/Painting.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {

// Lets the learner choose where a long sentence is cut, and later shows the engine's cut. Each
// word is a button that reports the pointer to the shared WordHover, which signals only when the
// word really changes. The card listens to that signal while the question is open and restyles its
// buttons around the new cut. A click submits the number of words in the first sentence, and the
// graded state is drawn by a card built after the answer.
void WordHover::set(std::optional<qsizetype> word) {
    if (word == word_) return;
    word_ = word;
    emit changed();
}

namespace {

constexpr qreal kWordSize = 20;
constexpr Theme::Weight kWordWeight = Theme::Weight::semibold;

class SplitWord : public QAbstractButton {
public:
    SplitWord(qsizetype index, bool clickable, WordHover& hover) : index_(index), clickable_(clickable), hover_(hover) {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Shows the word as `text` on `fill`; true when its size changed.
    bool restyle(StyledText text, std::optional<DynamicColor> fill) {
        // Only the text affects the size; a new fill alone needs a repaint but no new layout.
        const bool resized = text != text_;
        if (!resized && fill == fill_) return false;
        text_ = std::move(text);
        fill_ = fill;
        setText(text_.plain());
        // Tells the surrounding layout to ask for sizeHint() again, since the policy is fixed and
        // the word would otherwise keep its old width.
        if (resized) updateGeometry();
        update();
        return resized;
    }

    QSize sizeHint() const override {
        const QSizeF line = StyledLine::size(text_, kWordSize, kWordWeight);
        return QSizeF(std::ceil(line.width() + 8), std::ceil(line.height() + 8)).toSize();
    }

protected:
    // Turns down mouse presses on a word that cannot be picked without disabling the widget.
    bool hitButton(const QPoint& pos) const override { return clickable_ && rect().contains(pos); }

    void enterEvent(QEnterEvent* event) override {
        hover_.set(index_);
        QAbstractButton::enterEvent(event);
    }

    void leaveEvent(QEvent* event) override {
        // Clears the hover only while it still names this word. If the next word's enter event
        // came first, its index must survive this leave.
        if (hover_.word() == index_) hover_.set(std::nullopt);
        QAbstractButton::leaveEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (fill_) p.fillPath(Painting::rounded(QRectF(rect()), 8), fill_->current());
        StyledLine::draw(p, QPointF(4, 4), text_, kWordSize, kWordWeight, Theme::ink);
    }

private:
    qsizetype index_;
    bool clickable_;
    WordHover& hover_;
    StyledText text_;
    std::optional<DynamicColor> fill_;
};

class SplitCard : public QWidget {
public:
    SplitCard(const Exercise& exercise, PracticeModel& model, WordHover& hover)
        : model_(model), hover_(hover), words_(exercise.words.value_or(QStringList{})) {
        QVBoxLayout* stack = cardparts::column(this, 14);
        const bool open = model.phase() == PracticeModel::Phase::question;
        auto* flow = new FlowLayout(0);
        for (qsizetype i = 0; i < words_.size(); ++i) {
            auto* word = new SplitWord(i, open && ExerciseText::canEndSentence(words_, i), hover);
            // The answer counts the words before the cut, so it starts at 1: clicking the word at
            // index 3 submits "4", the same number cut() previews for it.
            const QString answer = QString::number(i + 1);
            QObject::connect(word, &QAbstractButton::clicked, &model, [&model, answer] { model.submit(answer); });
            buttons_.append(word);
            flow->addWidget(word);
        }
        // Until it is added to the stack the flow layout has no owner, so an unused one is deleted
        // here.
        if (!words_.isEmpty()) stack->addLayout(flow);
        else delete flow;
        // Must follow the loop: the buttons are made without text and get their first one here.
        restyle();
        const std::optional<Grade>& grade = model.grade();
        // With a grade present, cut() is empty only when the expected text could not be matched to
        // a place between the words. The expected sentence is then written out, as no mark can
        // show it.
        if (answered() && grade && !cut() && !grade->expected.isEmpty()) {
            StyledText line;
            line.add({"One good split: ", {}, {}, Theme::inkSoft}).add({grade->expected, {}, Theme::Weight::bold});
            stack->addWidget(new StyledTextView(line, 16, Theme::Weight::semibold, Theme::ink));
        }
        // Once answered the cut no longer depends on the pointer, so later hovers leave the card
        // alone. Passing this as the context ends the connection when the card is destroyed.
        if (open) connect(&hover, &WordHover::changed, this, [this] { restyle(); });
    }

private:
    bool answered() const { return model_.phase() == PracticeModel::Phase::answered; }

    // Where the sentence is cut: the engine's split once graded, else after the hovered word.
    std::optional<qsizetype> cut() const {
        if (answered()) {
            if (!model_.grade()) return std::nullopt;
            if (!expectedCut_) expectedCut_ = ExerciseText::splitIndex(words_, model_.grade()->expected);
            return *expectedCut_;
        }
        // Turns a word index into a count of words: hovering index 0 cuts after one word.
        if (const auto word = hover_.word()) return *word + 1;
        return std::nullopt;
    }

    // Runs over every word at each hover change. That stays cheap because a button whose text and
    // fill are unchanged returns before any repaint.
    void restyle() {
        const std::optional<qsizetype> at = cut();
        const DynamicColor mark = answered() ? Theme::mint.strong : Theme::link;
        const std::optional<qsizetype> picked = answered() ? ExerciseText::number(model_.chosen()) : std::nullopt;
        // Stays empty during the question, so the hover preview shows through the cut mark and the
        // hover state, not as an answer.
        const std::optional<qsizetype> answer = answered() ? at : std::nullopt;
        const ExerciseText::AnswerState state = ExerciseText::AnswerState::of(model_, hover_.word());
        for (qsizetype i = 0; i < buttons_.size(); ++i)
            buttons_[i]->restyle(ExerciseText::splitWord(words_, i, at, mark),
                                 ExerciseText::splitFill(i, picked, answer, state));
    }

    PracticeModel& model_;
    WordHover& hover_;
    QStringList words_;
    QList<SplitWord*> buttons_;
    // The outer optional says whether the search was made, the inner one whether it found a cut,
    // so a failed search is not repeated. Mutable because the const cut() fills it.
    mutable std::optional<std::optional<qsizetype>> expectedCut_;
};

}  // namespace

QWidget* splitView(const Exercise& exercise, PracticeModel& model, WordHover& hover) {
    return new SplitCard(exercise, model, hover);
}

}  // namespace quillmore
