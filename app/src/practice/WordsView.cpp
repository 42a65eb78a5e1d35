// The find card: the sentence as a row of word buttons; the tapped word is coloured by its grade.
#include "practice/ExerciseCards.h"

#include "practice/ExerciseText.h"
#include "ui/Controls.h"
#include "ui/FlowLayout.h"
#include "ui/Painting.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {
namespace {

// Lays the sentence out as buttons and submits the index of the one clicked. The card does not
// update itself: colours, borders and the line below are fixed from the model's phase, choice and
// grade as it is built, so a new state needs a new card.
constexpr qreal kWordButtonSize = 18;

class WordButton : public PressableButton {
public:
    // An open button gets a lift of 1 and can be pressed; once the question is over it lies flat
    // and is disabled, so no second answer can be clicked.
    WordButton(const QString& word, DynamicColor fill, DynamicColor border, bool open)
        : PressableButton(PressableStyle{0.96, open ? 1.0 : 0.0}), lift_(open ? 1 : 0), fill_(fill), border_(border) {
        setText(word);
        setEnabled(open);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Includes the lift in the height: a font height of 23 gives 32 while open and 31 after.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(Theme::roundedFont(kWordButtonSize, Theme::Weight::semibold));
        return QSizeF(std::ceil(metrics.horizontalAdvance(text()) + 14), std::ceil(metrics.height() + 8 + lift_))
            .toSize();
    }

protected:
    void paintContent(QPainter& p, const QRectF& rect) override {
        p.fillPath(Painting::rounded(rect, 9), fill_.current());
        p.setPen(QPen(border_.current(), 2));
        p.drawPath(Painting::rounded(Painting::inside(rect, 2), 8));
        p.setFont(Theme::roundedFont(kWordButtonSize, Theme::Weight::semibold));
        p.setPen(Theme::ink.current());
        p.drawText(rect, Qt::AlignCenter, text());
    }

private:
    qreal lift_;
    DynamicColor fill_;
    DynamicColor border_;
};

}  // namespace

QWidget* wordsView(const Exercise& exercise, PracticeModel& model) {
    auto* body = new QWidget;
    QVBoxLayout* stack = cardparts::column(body, 14);
    const QStringList words = exercise.words.value_or(QStringList{});
    const ExerciseText::AnswerState state = ExerciseText::AnswerState::of(model);
    const bool open = model.phase() == PracticeModel::Phase::question;
    auto* flow = new FlowLayout(6);
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Counts from 0, unlike the split card's answer: the first word submits "0".
        const QString answer = QString::number(i);
        // Compares whole texts, so a choice of "1" does not also mark word 11.
        const bool picked = model.chosen() == answer;
        auto* button = new WordButton(words[i], ExerciseText::wordFill(i, state), picked ? Theme::ink : Theme::hairline,
                                      open);
        QObject::connect(button, &QAbstractButton::clicked, &model, [&model, answer] { model.submit(answer); });
        flow->addWidget(button);
    }
    // The layout has no owner until it is added, so an empty one is deleted.
    if (!words.isEmpty()) stack->addLayout(flow);
    else delete flow;
    const std::optional<Grade>& grade = model.grade();
    // The grade is an optional, and isGraded() is the check that stands before reading it.
    if (state.isGraded() && !grade->expected.isEmpty()) {
        StyledText line;
        // After a right answer the expected text stands alone, without the label.
        if (!grade->correct) line.add({"Expected: ", {}, {}, Theme::inkSoft});
        line.add({grade->expected, {}, Theme::Weight::bold});
        stack->addWidget(new StyledTextView(line, 16, Theme::Weight::semibold, Theme::ink));
    }
    return body;
}

}  // namespace quillmore
