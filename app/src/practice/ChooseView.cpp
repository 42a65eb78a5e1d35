// The choose card: the sentence with its gap over a two-column grid of options, each with its
// number (its key) or, once graded, its mark.
#include "practice/ExerciseCards.h"

#include "practice/ExerciseParts.h"
#include "practice/ExerciseText.h"
#include "ui/Controls.h"
#include "ui/Painting.h"
#include "widgets/CardParts.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// The hues of the option badges, in option order, round again after the fifth.
const Hue kOptionHues[] = {Theme::pink, Theme::blue, Theme::amber, Theme::lilac, Theme::mint};

// Digit keys answer the first nine options; a tenth would need two keys.
constexpr int kKeyedOptions = 9;

// One option, painted from values settled in the constructor. The mark, fill and border are not
// looked up again, so a grade appears only on buttons made after it.
class OptionButton : public PressableButton {
public:
    // An empty option is shown as "(no word)", but its mark and colours are matched on the raw
    // string, which is also what the click submits.
    OptionButton(qsizetype index, const QString& option, const ExerciseText::AnswerState& state, bool open)
        : PressableButton(PressableStyle{0.98, open ? 2.0 : 0.0}),
          index_(index),
          shown_(option.isEmpty() ? QString("(no word)") : option),
          mark_(ExerciseText::mark(option, state)),
          fill_(ExerciseText::optionFill(option, state)),
          border_(ExerciseText::optionBorder(option, state)) {
        setText(shown_);
        setAccessibleName(shown_);
        setMinimumHeight(50 + 2);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setEnabled(open);
        // Must follow setText, which replaces a button's shortcut with the one its text defines,
        // or with none. Index 0 answers to 1 and index 8 to 9.
        if (open && index < kKeyedOptions) setShortcut(QKeySequence(Qt::Key_1 + static_cast<int>(index)));
    }

    QSize sizeHint() const override {
        const QFontMetricsF metrics(Theme::roundedFont(16, Theme::Weight::bold));
        // Left margin, badge, gap, text and right margin: a text 100 wide asks for 160.
        // paintContent places its pieces by the same numbers, so change them together.
        return {static_cast<int>(12 + 26 + 10 + metrics.horizontalAdvance(shown_) + 12), 52};
    }

protected:
    void paintContent(QPainter& p, const QRectF& rect) override {
        const QRectF face = rect;
        p.fillPath(Painting::rounded(face, 16), fill_.current());
        p.setPen(QPen(border_.current(), 2));
        p.drawPath(Painting::rounded(Painting::inside(face, 2), 15));
        const QRectF badge(face.left() + 12, face.center().y() - 13, 26, 26);
        p.fillPath(Painting::rounded(badge, 8), kOptionHues[index_ % 5].pastel.current());
        if (mark_) {
            const QPixmap icon = Theme::symbol(*mark_, Theme::ink.current(), 12, true, devicePixelRatioF());
            p.drawPixmap(QPointF(badge.center().x() - 6, badge.center().y() - 6), icon);
        } else {
            p.setFont(Theme::roundedFont(13, Theme::Weight::heavy));
            p.setPen(Theme::ink.current());
            p.drawText(badge, Qt::AlignCenter, QString::number(index_ + 1));
        }
        const QFont font = Theme::roundedFont(16, Theme::Weight::bold);
        p.setFont(font);
        p.setPen(Theme::ink.current());
        // In a face 200 wide the badge ends at 38, so the label runs from 48 to 188 and leaves the
        // right margin of 12; longer text is elided.
        const QRectF label(badge.right() + 10, face.top(), face.right() - 12 - badge.right() - 10, face.height());
        p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(shown_, Qt::ElideRight, label.width()));
    }

private:
    qsizetype index_;
    QString shown_;
    std::optional<QString> mark_;
    DynamicColor fill_;
    DynamicColor border_;
};

}  // namespace

// The returned widget has no parent, so the caller takes it over. `exercise` is needed only during
// the call, while `model` is used again by the clicks.
QWidget* chooseView(const Exercise& exercise, PracticeModel& model) {
    auto* body = new QWidget;
    QVBoxLayout* stack = cardparts::column(body, 14);
    stack->addWidget(ExerciseParts::sentence(exercise, model));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Holds pointers into the model, so it serves only while the buttons are made; they copy what
    // they need.
    const ExerciseText::AnswerState state = ExerciseText::AnswerState::of(model);
    const bool open = model.phase() == PracticeModel::Phase::question;
    for (qsizetype i = 0; i < exercise.options.size(); ++i) {
        const QString option = exercise.options[i];
        auto* button = new OptionButton(i, option, state, open);
        // The option is captured by value, since the loop's copy is gone by the time of a click.
        // With the model as context, the connection ends when either the button or the model does.
        QObject::connect(button, &QAbstractButton::clicked, &model, [&model, option] { model.submit(option); });
        // Fills row by row: the third option, index 2, lands in row 1, column 0.
        grid->addWidget(button, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    // The buttons were made without a parent; adding the grid to the body's layout makes them
    // children of the body.
    stack->addLayout(grid);
    return body;
}

}  // namespace quillmore
