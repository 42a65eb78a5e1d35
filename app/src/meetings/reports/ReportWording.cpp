// "Sound more natural": each of the user's sentences beside a more natural wording; and "Phrases
// to borrow": what the others said that is worth borrowing, with its meaning and where it was heard.
#include "meetings/reports/MeetingReportView.h"

#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/ReportBlocks.h"
#include "ui/SpeakerAnimal.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// A lead-in and the words after it, as one wrapping text.
StyledLabel* leadIn(const QString& lead, DynamicColor leadColor, const QString& words, Theme::Weight weight) {
    StyledText text;
    text.add({.text = lead, .size = 12, .weight = Theme::Weight::heavy, .color = leadColor});
    text.add({.text = words, .weight = weight});
    return new StyledLabel(text, 14, Theme::Weight::regular, Theme::ink);
}

// `text` with the play button of `line`, when there is one, at the end of its first line.
QWidget* withButton(QWidget* text, QWidget* button, qreal textSize) {
    QHBoxLayout* row = cardparts::row(8);
    row->addWidget(text, 1, Qt::AlignTop);
    row->addSpacing(4);
    if (button) row->addWidget(report::atFirstLine(button, textSize), 0, Qt::AlignTop);
    return cardparts::holding(row);
}

}  // namespace

QWidget* MeetingReportView::natural() {
    const report::Section section = report::section("natural", "sparkles", Theme::mint, "Sound more natural");
    for (const auto& rewrite : model_.report().natural) {
        QVBoxLayout* lines = cardparts::column(nullptr, 6);
        StyledLabel* said = leadIn("You said  ", Theme::inkSoft, rewrite.original, Theme::Weight::regular);
        said->setObjectName("said");
        lines->addWidget(withButton(said, recordingButton(rewrite.line, false), 14));
        StyledLabel* better = leadIn("Natural  ", Theme::mint.strong, rewrite.natural, Theme::Weight::semibold);
        better->setObjectName("natural");
        lines->addWidget(better);
        QWidget* shown = report::softRow(cardparts::holding(lines));
        shown->setObjectName("rewrite");
        section.body->addWidget(shown);
    }
    return section.widget;
}

QWidget* MeetingReportView::phrases() {
    const report::Section section = report::section("phrases", "filled/quote", Theme::lilac, "Phrases to borrow");
    for (const auto& phrase : model_.report().phrases) {
        QVBoxLayout* lines = cardparts::column(nullptr, 4);
        QLabel* words = report::text(phrase.phrase, 15, Theme::Weight::heavy, Theme::ink, true);
        words->setObjectName("phrase");
        lines->addWidget(words);
        QLabel* meaning = report::text(phrase.meaning, 13, Theme::Weight::regular, Theme::inkSoft, true);
        meaning->setObjectName("meaning");
        lines->addWidget(meaning);
        if (!phrase.example.isEmpty()) {
            const QString who = phrase.speaker.isEmpty() ? QString() : SpeakerAnimal::label(phrase.speaker) + ": ";
            QLabel* example = report::text(who + "\u201C" + phrase.example + "\u201D", 12, Theme::Weight::semibold,
                                           Theme::inkSoft, true);
            QFont italic = example->font();
            italic.setItalic(true);
            example->setFont(italic);
            example->setObjectName("example");
            lines->addWidget(withButton(example, phrase.line ? recordingButton(*phrase.line, false) : nullptr, 12));
        }
        QWidget* shown = report::softRow(cardparts::holding(lines));
        shown->setObjectName("phraseRow");
        section.body->addWidget(shown);
    }
    return section.widget;
}

}  // namespace quillmore
