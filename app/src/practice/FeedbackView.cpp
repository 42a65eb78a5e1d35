// The feedback card's lines and look.
#include "practice/FeedbackView.h"

#include "learner/NativeNotes.h"
#include "ui/Controls.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "widgets/NativeNoteLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quillmore::FeedbackView {

// Builds the card from scratch out of one grade and the session's state. The first three functions
// each settle one text from plain values, and make() stacks the results beside an icon chip. Where
// a function gives none, make() adds no label, so the card has no blank line. An answer sent
// empty, as the Show answer button does, is titled as a request for the answer rather than as a
// miss.
QString title(const Grade& grade, const std::optional<QString>& chosen) {
    if (grade.correct) return "Correct!";
    if (chosen && chosen->isEmpty()) return "Here's the answer";
    return "Not quite";
}

std::optional<QString> note(const Grade& grade) {
    if (grade.note.isEmpty() || grade.note == "Correct.") return std::nullopt;
    return grade.note;
}

// The fallback grade stored when the engine gave none also has correct false, so the grade alone
// can't tell it from a real miss; wasGraded does.
std::optional<QString> returnLine(const Exercise& exercise, const Grade& grade, bool wasGraded) {
    if (grade.correct || exercise.source == "lesson" || !wasGraded) return std::nullopt;
    if (exercise.type == "split") return QString("There's more than one good place to split. This one comes back tomorrow.");
    return QString("This one comes back later today.");
}

QWidget* make(const Exercise& exercise, const Grade& grade, const PracticeModel& model) {
    // One hue colours both the panel and the chip, so they always agree on the result.
    const Hue hue = grade.correct ? Theme::mint : Theme::amber;
    auto* card = new SoftPanel(hue.pastel, 20);
    card->setObjectName("feedback");
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(new IconChip(grade.correct ? "check" : "arrow-back-up", hue.strong, 36), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    lines->addWidget(plainLabel(title(grade, model.chosen()), 18, Theme::Weight::heavy, Theme::ink));
    if (const auto shown = note(grade)) lines->addWidget(plainLabel(*shown, 13, Theme::Weight::semibold, Theme::ink));
    if (!grade.explanation.isEmpty())
        lines->addWidget(plainLabel(grade.explanation, 13, Theme::Weight::medium, Theme::inkSoft));
    if (const auto hint = NativeNotes::forUser(model.settings(), exercise, grade))
        lines->addWidget(new NativeNoteLabel(*hint));
    if (const auto back = returnLine(exercise, grade, model.wasGraded()))
        lines->addWidget(plainLabel(*back, 12, Theme::Weight::bold, Theme::inkSoft));
    row->addLayout(lines, 1);
    return card;
}

}  // namespace quillmore::FeedbackView
