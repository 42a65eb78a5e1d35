// "Your mistakes": each of the user's sentences with its fix marked in place, the checker's
// message, a play button and "Add to Practice"; and "Make it clearer": the clarity questions with
// the unclear words highlighted and, when there is one, a clearer wording.
#include "meetings/reports/MeetingReportView.h"

#include "meetings/analysis/MeetingVerdict.h"
#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/ReportBlocks.h"
#include "ui/Controls.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// Builds the mistakes and clarity sections from the model's current report. mistakes() settles the
// title and the closing notes and adds a mistakeRow() for each mistake, while clarity() builds its
// rows itself; both take their practice control from practiceControl(). Sentences are cut into
// styled runs by character offsets, and offsets that do not fit the sentence fall back to the
// plain sentence. Clicks only call the model, and nothing here alters a row once built, so a
// changed report shows when the section is built again.
const std::pair<const char*, const char*> kClarityNames[] = {
    {"connector", "Linking word"},
    {"contradiction", "Contradiction"},
    {"tense_drift", "Tense switch"},
    {"vague_pronoun", "Unclear \u201Cit\u201D"},
};

StyledLabel* styledLine(const StyledText& text) {
    auto* shown = new StyledLabel(text, 14, Theme::Weight::regular, Theme::ink);
    shown->setObjectName("styled");
    return shown;
}

// A lead-in such as "You said  " before styled text.
StyledText after(const QString& leadIn, DynamicColor color, const StyledText& text) {
    // The lead-in is put in front of runs that are already cut, so the offsets used for
    // highlighting count from the start of the sentence and not from the lead-in. Each run keeps
    // its own style.
    StyledText out;
    out.add({.text = leadIn, .size = 12, .weight = Theme::Weight::heavy, .color = color});
    for (const TextRun& run : text.runs) out.add(run);
    return out;
}

}  // namespace

// Turns a category key into a title, word by word: "verb_tense" becomes "Verb Tense". Only "other"
// has a name of its own.
QString MeetingReportView::categoryName(const QString& category) {
    if (category == "other") return "Grammar";
    QStringList words = QString(category).replace('_', ' ').split(' ');
    for (QString& word : words)
        if (!word.isEmpty()) word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(' ');
}

QString MeetingReportView::clarityName(const QString& category) {
    for (const auto& [name, label] : kClarityNames)
        if (category == name) return label;
    // A category missing from the table still gets a usable tag.
    return "Clarity";
}

StyledText MeetingReportView::trackChanges(const MeetingReport::Mistake& mistake) {
    const QString& sentence = mistake.sentence;
    const qint64 start = mistake.issue.start;
    const qint64 end = mistake.issue.end;
    StyledText out;
    // This check must come before the cutting below, which relies on 0 <= start <= end <= size. A
    // range that breaks this shows the sentence unmarked.
    if (start < 0 || end > sentence.size() || end < start) return out.add({.text = sentence});
    out.add({.text = sentence.left(start), .color = Theme::ink});
    if (end > start)
        out.add({.text = sentence.mid(start, end - start), .weight = Theme::Weight::semibold,
                 .color = Theme::pink.strong, .struck = true});
    if (!mistake.replacement.isEmpty()) {
        out.add({.text = " "});
        out.add({.text = mistake.replacement, .weight = Theme::Weight::heavy, .color = Theme::mint.strong,
                 .underline = Theme::mint.strong});
    }
    if (end < sentence.size()) out.add({.text = sentence.mid(end), .color = Theme::ink});
    return out;
}

// `location` and `length` count characters of `text`. A negative or overlong range gives the whole
// text in one plain run, which also covers a caller whose end lies before its start. A length of 0
// marks nothing but keeps all the text. `strike` takes precedence over `color`, and with neither
// the marked words are mint.
StyledText MeetingReportView::highlighted(const QString& text, qsizetype location, qsizetype length, bool strike,
                                          std::optional<DynamicColor> color) {
    StyledText out;
    if (location < 0 || length < 0 || location + length > text.size()) return out.add({.text = text});
    out.add({.text = text.left(location), .color = Theme::ink});
    if (length > 0)
        out.add({.text = text.mid(location, length), .weight = Theme::Weight::heavy,
                 .color = strike ? Theme::pink.strong : color.value_or(Theme::mint.strong), .struck = strike});
    if (location + length < text.size()) out.add({.text = text.mid(location + length), .color = Theme::ink});
    return out;
}

QWidget* MeetingReportView::practiceControl(const MeetingReport::Mistake& mistake) {
    if (mistake.addedToPractice) {
        QHBoxLayout* row = cardparts::row(4);
        row->addWidget(symbolLabel("check", Theme::mint.strong, 12), 0, Qt::AlignVCenter);
        row->addWidget(report::text("In Practice", 12, Theme::Weight::heavy, Theme::mint.strong), 0, Qt::AlignVCenter);
        QWidget* shown = cardparts::holding(row);
        shown->setObjectName("inPractice");
        return shown;
    }
    auto* add = new LinkAction("Add to Practice");
    add->setObjectName("addToPractice");
    // The mistake is captured by value, because `mistake` is a reference into the report's list
    // and the click comes long after this call.
    connect(add, &QAbstractButton::clicked, this, [this, mistake] { model_.addToPractice(mistake); });
    return add;
}

QWidget* MeetingReportView::mistakes() {
    const MeetingReport& report = model_.report();
    qsizetype pending = 0;
    for (const auto& mistake : report.mistakes)
        if (!mistake.addedToPractice) ++pending;
    StickerButton* addAll = nullptr;
    // With a single one pending, that row's own link does the same job. Three mistakes with one
    // already added leave 2 pending, so the button appears. Otherwise `addAll` stays null and the
    // header has no trailing control.
    if (pending >= 2) {
        addAll = new StickerButton("Add all to Practice", StickerButtonStyle{true, true, false, std::nullopt});
        addAll->setObjectName("addAllToPractice");
        connect(addAll, &QAbstractButton::clicked, this, [this] { model_.addAllToPractice(); });
    }
    // Until the report is ready the counts are still growing, so the verdict waits for it.
    const bool ready = report.stage == MeetingReport::Stage::ready;
    const MeetingVerdict::Coverage coverage = MeetingVerdict::Coverage::of(report);
    const bool partial = ready && coverage.partial();
    // The title has three cases: mistakes were found; none were found but the ready report covers
    // only part of the meeting, so the verdict supplies the wording; or none were found with no
    // such limit known.
    const report::Section section = report::section(
        "mistakes", "message-check", Theme::amber,
        !report.mistakes.isEmpty() ? "Your mistakes"
        : partial                  ? MeetingVerdict::noMistakesTitle(coverage)
                                   : QString("No mistakes found"),
        addAll);
    // Partial coverage leaves this line out, since praise for the sentences checked would read as
    // a verdict on the whole meeting.
    if (report.mistakes.isEmpty() && !partial) {
        QLabel* none = report::text(
            QString("Nothing to fix in the %1 sentences checked. Nice work.").arg(report.checked), 14,
            Theme::Weight::regular, Theme::inkSoft, true);
        none->setObjectName("nothingToFix");
        section.body->addWidget(none);
    }
    for (const auto& mistake : report.mistakes) section.body->addWidget(mistakeRow(mistake));
    const auto note = [&](const QString& text, const char* name) {
        QLabel* shown = report::text(text, 12, Theme::Weight::semibold, Theme::inkSoft, true);
        shown->setObjectName(name);
        section.body->addWidget(shown);
    };
    // Rows are shown while the report is still being made, but the notes below describe the
    // finished result.
    if (!ready) return section.widget;
    // At most one of these notes appears: a coverage note takes the place of the count of skipped
    // sentences.
    if (const auto covered = MeetingVerdict::coverageNote(coverage))
        note(*covered, "coverage");
    else if (report.skippedUnclear == 1)
        note(QString("%1 sentence was skipped: the recording was unclear there.").arg(report.skippedUnclear), "skipped");
    else if (report.skippedUnclear > 1)
        note(QString("%1 sentences were skipped: the recording was unclear there.").arg(report.skippedUnclear), "skipped");
    // Independent of the notes above, so it can follow either of them or stand alone.
    if (const auto rules = MeetingVerdict::rulesNote(coverage)) note(*rules, "rulesOnly");
    return section.widget;
}

QWidget* MeetingReportView::mistakeRow(const MeetingReport::Mistake& mistake) {
    QVBoxLayout* lines = cardparts::column(nullptr, 6);
    QHBoxLayout* tags = cardparts::row(0);
    auto* tag = new Tag(categoryName(mistake.issue.category), Theme::hueForCategory(mistake.issue.category).pastel,
                        Theme::ink);
    tag->setObjectName("category");
    tags->addWidget(tag, 0, Qt::AlignVCenter);
    tags->addStretch(1);
    tags->addWidget(practiceControl(mistake), 0, Qt::AlignVCenter);
    lines->addLayout(tags);

    QHBoxLayout* sentence = cardparts::row(8);
    // The sentence takes all the spare width and wraps in it. Top alignment keeps the play button
    // at the first line, and the 14 given to atFirstLine() is the text size styledLine() uses.
    sentence->addWidget(styledLine(trackChanges(mistake)), 1, Qt::AlignTop);
    sentence->addSpacing(4);
    if (QWidget* play = recordingButton(mistake.line, false))
        sentence->addWidget(report::atFirstLine(play, 14), 0, Qt::AlignTop);
    lines->addLayout(sentence);

    // An empty message adds no label, as an empty one would still cost the column's spacing.
    if (!mistake.issue.message.isEmpty()) {
        QLabel* message = report::text(mistake.issue.message, 13, Theme::Weight::regular, Theme::inkSoft, true);
        message->setObjectName("message");
        lines->addWidget(message);
    }
    QWidget* shown = report::softRow(cardparts::holding(lines));
    shown->setObjectName("mistake");
    return shown;
}

// With no questions the section still comes back, with its title and an empty body; nothing here
// hides it.
QWidget* MeetingReportView::clarity() {
    const report::Section section =
        report::section("clarity", "message-question", Theme::lilac, "Make it clearer");
    for (const auto& question : model_.report().clarity) {
        QVBoxLayout* lines = cardparts::column(nullptr, 6);
        QHBoxLayout* tags = cardparts::row(0);
        auto* tag = new Tag(clarityName(question.issue.category), Theme::lilac.pastel, Theme::ink);
        tag->setObjectName("category");
        tags->addWidget(tag, 0, Qt::AlignVCenter);
        tags->addStretch(1);
        // Practice needs a wording to learn, so a question without a replacement gets no control.
        if (!question.replacement.isEmpty()) tags->addWidget(practiceControl(question), 0, Qt::AlignVCenter);
        lines->addLayout(tags);

        const qint64 start = question.issue.start;
        StyledLabel* said = styledLine(after(
            "You said  ", Theme::inkSoft,
            highlighted(question.sentence, start, question.issue.end - start, false, Theme::lilac.strong)));
        said->setObjectName("said");
        lines->addWidget(said);
        QLabel* asked = report::text(question.issue.message, 13, Theme::Weight::semibold, Theme::ink, true);
        asked->setObjectName("question");
        lines->addWidget(asked);
        if (!question.replacement.isEmpty()) {
            // The same `start` serves both sentences, which relies on fixed() putting the
            // replacement where the issue began. In "We met and it broke" the issue is 11 to 13;
            // with "the build" as the replacement, 9 characters from 11 are marked in "We met and
            // the build broke".
            StyledLabel* maybe = styledLine(after(
                "Maybe  ", Theme::mint.strong,
                highlighted(question.fixed(), start, question.replacement.size(), false, std::nullopt)));
            maybe->setObjectName("maybe");
            lines->addWidget(maybe);
        }
        QWidget* shown = report::softRow(cardparts::holding(lines));
        shown->setObjectName("clarityRow");
        section.body->addWidget(shown);
    }
    return section.widget;
}

}  // namespace quillmore
