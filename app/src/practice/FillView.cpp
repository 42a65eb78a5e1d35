// The fill card: the sentence with its gap, what the learner once wrote there, and the field.
#include "practice/ExerciseCards.h"

#include "practice/ExerciseParts.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"

#include <QVBoxLayout>

namespace quillmore {
namespace {

// Builds the card from the model's state at that moment; from then on the field only writes back,
// each edit through setInput() and the finished answer through submitTyped().
QString wrongPrefix(const Exercise& exercise) {
    if (exercise.category == "vocab") return "Instead of: ";
    if (exercise.source == "lesson") return "Not: ";
    return "You once wrote: ";
}

}  // namespace

QWidget* fillView(const Exercise& exercise, PracticeModel& model) {
    auto* body = new QWidget;
    QVBoxLayout* stack = cardparts::column(body, 12);
    stack->addWidget(ExerciseParts::sentence(exercise, model));
    if (!exercise.wrong.isEmpty()) {
        StyledText line;
        line.add({wrongPrefix(exercise), {}, {}, Theme::inkSoft}).add({exercise.wrong, {}, {}, {}, true});
        stack->addWidget(new StyledTextView(line, 13, Theme::Weight::semibold, Theme::ink));
    }
    auto* field = new AnswerLine([&model] { ExerciseParts::submitTyped(model); });
    field->setObjectName("answer");
    field->setAccessibleName("Your answer");
    field->setPlaceholderText("Your answer");
    // Every changed() rebuilds the card, the one from submit() included, so the typed text has to
    // come back from the model. Setting it before the connect below keeps this from counting as an
    // edit.
    field->setText(model.input());
    // The phase stays question while a grade is awaited, so the field is locked only once the
    // grade is in.
    field->setEnabled(model.phase() == PracticeModel::Phase::question);
    QObject::connect(field, &QLineEdit::textChanged, &model, [&model](const QString& text) { model.setInput(text); });
    stack->addWidget(ExerciseParts::answerField(field));
    return body;
}

}  // namespace quillmore
