// The fix card: the whole wrong sentence in an editable field, and the expected sentence once
// graded.
#include "practice/ExerciseCards.h"

#include "practice/ExerciseParts.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"

#include <QVBoxLayout>

namespace quillmore {

// Fills an editable field from the model's input, which prepare() has already set to the whole
// sentence, so the exercise argument goes unused. Edits flow back through setInput(), and
// submitTyped() sends the result. The card doesn't follow later changes of the model: it is built
// again for the graded state, with the field locked.
QWidget* fixView(const Exercise&, PracticeModel& model) {
    auto* body = new QWidget;
    QVBoxLayout* stack = cardparts::column(body, 12);
    auto* field = new AnswerText([&model] { ExerciseParts::submitTyped(model); });
    field->setObjectName("answer");
    field->setAccessibleName("Corrected sentence");
    field->setPlaceholderText("Corrected sentence");
    field->setPlainText(model.input());
    field->setEnabled(model.phase() == PracticeModel::Phase::question);
    // QPlainTextEdit's signal carries no text, unlike QLineEdit's, so the lambda reads it from the
    // field.
    QObject::connect(field, &QPlainTextEdit::textChanged, &model,
                     [&model, field] { model.setInput(field->toPlainText()); });
    stack->addWidget(ExerciseParts::answerField(field));
    const std::optional<Grade>& grade = model.grade();
    if (model.phase() == PracticeModel::Phase::answered && grade && (!grade->correct || !grade->expected.isEmpty())) {
        StyledText line;
        line.add({"Expected: ", {}, {}, Theme::inkSoft}).add({grade->expected, {}, Theme::Weight::bold});
        stack->addWidget(new StyledTextView(line, 14, Theme::Weight::semibold, Theme::ink));
    }
    return body;
}

}  // namespace quillmore
