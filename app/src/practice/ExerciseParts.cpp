// The shared sentence and answer-field pieces of the exercise cards.
#include "practice/ExerciseParts.h"

#include "preferences/Theme.h"
#include "ui/DefaultAction.h"
#include "ui/Sticker.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

constexpr qreal kFieldSize = 18;

}  // namespace

namespace ExerciseParts {

StyledText sentenceText(const Exercise& exercise, const PracticeModel& model) {
    StyledText text;
    text.add({exercise.before});
    // The grade is tested as well as the phase because it is dereferenced below; an answered
    // exercise without one still shows the blank.
    if (model.phase() == PracticeModel::Phase::answered && model.grade()) {
        const QString& expected = model.grade()->expected;
        text.add({expected.isEmpty() ? QString("—") : expected, {}, Theme::Weight::bold, Theme::mint.strong});
    } else {
        text.add({" _______ ", {}, Theme::Weight::bold, Theme::link});
    }
    text.add({exercise.after});
    return text;
}

QWidget* sentence(const Exercise& exercise, const PracticeModel& model) {
    return new StyledTextView(sentenceText(exercise, model), 20, Theme::Weight::semibold, Theme::ink, 4);
}

QWidget* answerField(QWidget* field) {
    auto* face = new Sticker(Theme::paper, 14, 0, 2);
    face->setObjectName("answerField");
    auto* layout = new QVBoxLayout(face);
    layout->setContentsMargins(14, 10, 14, 10);
    // Makes the field a child of the face, which is itself returned without a parent.
    layout->addWidget(field);
    return face;
}

// Reads the model's input, not the field's text, so the text must have reached the model before
// Return is handled.
void submitTyped(PracticeModel& model) {
    if (!model.input().isEmpty()) model.submit(model.input());
}

}  // namespace ExerciseParts

AnswerLine::AnswerLine(std::function<void()> onReturn, QWidget* parent)
    : QLineEdit(parent), onReturn_(std::move(onReturn)) {
    setFrame(false);
    setFont(Theme::roundedFont(kFieldSize, Theme::Weight::semibold));
    // Lets the paper of the face around the field show through.
    setStyleSheet("background: transparent;");
}

void AnswerLine::keyPressEvent(QKeyEvent* event) {
    if (DefaultAction::isDefaultKey(event->key(), event->modifiers())) {
        // Accepted even on auto-repeat: a held Return is swallowed without submitting again and
        // again, and doesn't travel on to the parent.
        event->accept();
        if (!event->isAutoRepeat()) onReturn_();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

AnswerText::AnswerText(std::function<void()> onReturn, QWidget* parent)
    : QPlainTextEdit(parent), onReturn_(std::move(onReturn)) {
    setFrameShape(QFrame::NoFrame);
    setFont(Theme::roundedFont(kFieldSize, Theme::Weight::semibold));
    setStyleSheet("background: transparent;");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab character.
    setTabChangesFocus(true);
    // Without the document's own margin, sizeHint has only lines to count.
    document()->setDocumentMargin(0);
    // The fixed vertical policy makes sizeHint the field's height, so the field grows only because
    // the connections below call updateGeometry.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { updateGeometry(); });
    // Narrowing the field can wrap a line anew without any change of text, which textChanged would
    // miss.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateGeometry(); });
}

QSize AnswerText::sizeHint() const {
    // The plain-text layout counts visual lines, wrapped ones included.
    const qreal lines = std::clamp<qreal>(document()->documentLayout()->documentSize().height(), 2, 5);
    // With a line spacing of 24, one line counts as two and gives 52; seven count as five and give
    // 124, and the rest scrolls.
    const qreal height = std::ceil(lines * QFontMetricsF(font()).lineSpacing()) + 4;
    return {QPlainTextEdit::sizeHint().width(), static_cast<int>(height)};
}

void AnswerText::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Tested before the default key, so that a line break can't be taken for a submission.
    if (isReturn && (event->modifiers() & Qt::ShiftModifier)) {
        textCursor().insertText("\n");
        event->accept();
        return;
    }
    if (DefaultAction::isDefaultKey(event->key(), event->modifiers())) {
        event->accept();
        if (!event->isAutoRepeat()) onReturn_();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace quillmore
