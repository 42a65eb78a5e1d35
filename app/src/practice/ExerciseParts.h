// The pieces the exercise card bodies share: the sentence with its gap (choose and fill), the
// answer field's look around a text field (fill and fix), and the two text fields, which submit
// on Return themselves so that the window's default button never sees that key.
#pragma once

#include "engine/Models.h"
#include "practice/PracticeModel.h"
#include "ui/TextLabels.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

namespace quillmore {

namespace ExerciseParts {

// The exercise's before, gap and after as one run of text: the gap is the expected answer in mint
// once graded ("—" when there is none), else a blank line in the link colour.
StyledText sentenceText(const Exercise& exercise, const PracticeModel& model);
QWidget* sentence(const Exercise& exercise, const PracticeModel& model);
// `field` on the answer-field face: paper, an ink outline, 14-point corners.
QWidget* answerField(QWidget* field);
// What Return in a field submits: the input when it is not empty (spaces count).
void submitTyped(PracticeModel& model);

}  // namespace ExerciseParts

// A one-line field; Return runs `onReturn` and goes no further.
class AnswerLine : public QLineEdit {
    Q_OBJECT

public:
    explicit AnswerLine(std::function<void()> onReturn, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onReturn_;
};

// A field of two to five lines that grows with its text; Return runs `onReturn`, Shift+Return
// breaks the line.
class AnswerText : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit AnswerText(std::function<void()> onReturn, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onReturn_;
};

}  // namespace quillmore
