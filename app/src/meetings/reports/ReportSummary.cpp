// The statistics row (the user's share of the talking, words a minute, voices, things to fix) and
// the summary: what the meeting was about and its notes in five groups, each note with the person
// it names and the moment it comes from.
#include "meetings/reports/MeetingReportView.h"

#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/ReportBlocks.h"
#include "platform/Pasteboard.h"
#include "ui/Controls.h"
#include "ui/SpeakerAnimal.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {
namespace {

using Kind = MeetingReport::Note::Kind;

// Builds the row of statistics and the summary card from a transcript and the model's report. The
// figures for talking all come from one pass over the speakers, which merges every speaker that
// counts as the user. The summary sorts the notes into the groups of this table, in the table's
// order, so a note whose kind has no entry here is not shown. Each note row may carry a name tag
// coloured like its speaker and a time that plays the moment when there is a recording of it.
const std::pair<Kind, const char*> kGroups[] = {
    {Kind::fact, "Key facts"}, {Kind::decided, "Decided"},         {Kind::task, "To do"},
    {Kind::open, "Still open"}, {Kind::idea, "Ideas discussed"},
};

// It has a fixed size but no size hint, so atFirstLine() gives it the height of a text line and
// centres it there. The colour is read at each paint, so a repaint picks up the theme's current
// one.
class NoteBullet final : public QWidget {
public:
    NoteBullet() { setFixedSize(6, 6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::blue.strong.current());
        painter.drawEllipse(QRectF(rect()));
    }
};

// `words` and `seconds` cover the user alone, while `totalWords` covers all speakers, the user
// included.
struct Mine {
    qint64 words = 0;
    qint64 totalWords = 0;
    double seconds = 0;
};

Mine mine(const MeetingTranscript& transcript) {
    Mine out;
    for (const auto& speaker : transcript.speakers) {
        out.totalWords += speaker.words;
        // The total is added before this test, so that the share is measured against everyone's
        // words.
        if (!MeetingReportView::isYou(speaker.id, transcript)) continue;
        out.words += speaker.words;
        out.seconds += speaker.seconds;
    }
    return out;
}

QWidget* stat(const QString& value, const QString& label, const Hue& hue) {
    QVBoxLayout* lines = cardparts::column(nullptr, 2);
    QLabel* number = report::text(value, 22, Theme::Weight::heavy, Theme::ink);
    number->setObjectName("value");
    lines->addWidget(number);
    QLabel* what = report::text(label, 12, Theme::Weight::semibold, Theme::inkSoft, true);
    what->setObjectName("label");
    lines->addWidget(what);
    QWidget* shown = report::card(hue.pastel, 14, cardparts::holding(lines), 12);
    shown->setObjectName("stat");
    return shown;
}

}  // namespace

// The share is by words, not by time: 250 of 800 words is 31.25 and gives 31. The divisor is at
// least 1, so a transcript without words gives 0 and not a division by zero.
int MeetingReportView::share(const MeetingTranscript& transcript) {
    const Mine said = mine(transcript);
    return static_cast<int>(std::round(double(said.words) / double(std::max<qint64>(said.totalWords, 1)) * 100));
}

// Up to 20 seconds of speech is too little for a rate and gives 0, which stats() takes as nothing
// to show; this also keeps zero seconds out of the division. The result is cut, not rounded: 95
// words in 40 seconds is 142.5 and gives 142.
int MeetingReportView::rate(const MeetingTranscript& transcript) {
    const Mine said = mine(transcript);
    if (said.seconds <= 20) return 0;
    return static_cast<int>(double(said.words) / (said.seconds / 60));
}

// The row already shows the name as a tag, so a leading "<name> will " is dropped: with `who`
// "Speaker 2", "Speaker 2 will send the plan" becomes "Send the plan". The match is exact,
// including case, and any other text stays as it is.
QString MeetingReportView::noteText(const MeetingReport::Note& note) {
    if (!note.who) return note.text;
    const QString opening = *note.who + " will ";
    if (!note.text.startsWith(opening)) return note.text;
    QString rest = note.text.mid(opening.size());
    // The text may be nothing but the opening, and an empty string has no first character to
    // change.
    if (!rest.isEmpty()) rest[0] = rest[0].toUpper();
    return rest;
}

QWidget* MeetingReportView::stats(const MeetingTranscript& transcript) {
    const MeetingReport& report = model_.report();
    QHBoxLayout* row = cardparts::row(10);
    // An equal stretch shares the row's width evenly, however many cards there are.
    const auto add = [row](QWidget* card) { row->addWidget(card, 1); };
    add(stat(QString::number(share(transcript)) + "%", "of the talking was you", Theme::blue));
    if (const int perMinute = rate(transcript); perMinute >= 1)
        add(stat(QString::number(perMinute), "words a minute", Theme::mint));
    const int heard = voices(transcript);
    add(stat(QString::number(heard), heard == 1 ? "voice" : "voices", Theme::lilac));
    // A count of things to fix over nothing checked would read as a clean meeting.
    if (report.stage == MeetingReport::Stage::ready && report.checked > 0) {
        // Counts mistakes only; the clarity questions are not part of this figure.
        const auto toFix = report.mistakes.size();
        add(stat(QString::number(toFix), toFix == 1 ? "thing to fix" : "things to fix", Theme::amber));
    }
    QWidget* shown = cardparts::holding(row);
    shown->setObjectName("stats");
    return shown;
}

QWidget* MeetingReportView::summary(const MeetingTranscript& transcript) {
    const MeetingReport& report = model_.report();
    auto* copy = new LinkAction("Copy");
    copy->setObjectName("copy");
    copy->setToolTip("Copy the summary as text");
    // The report is read at the click and not captured here, so the copied text is that of the
    // report the model holds by then.
    connect(copy, &QAbstractButton::clicked, this, [this] { pasteboard_.setText(model_.report().summaryText()); });
    const report::Section section = report::section("summary", "align-left", Theme::blue, "Summary", copy);
    // Replaces the spacing of 12 that section() gave the body.
    section.body->setSpacing(14);
    if (report.about && !report.about->isEmpty()) {
        QLabel* about = report::text(*report.about, 14, Theme::Weight::regular, Theme::ink, true);
        about->setObjectName("about");
        section.body->addWidget(about);
    }
    // A report that has no notes yet is treated like one with an empty list, so only the text
    // above, if any, is shown.
    const QList<MeetingReport::Note> notes = report.notes.value_or(QList<MeetingReport::Note>{});
    // Groups follow the table, and notes inside a group keep the report's order. A group without
    // notes gets no heading.
    for (const auto& [kind, title] : kGroups) {
        QList<MeetingReport::Note> ofKind;
        for (const auto& note : notes)
            if (note.kind == kind) ofKind.append(note);
        if (!ofKind.isEmpty()) section.body->addWidget(noteGroup(title, ofKind, transcript));
    }
    return section.widget;
}

QWidget* MeetingReportView::noteGroup(const QString& title, const QList<MeetingReport::Note>& notes,
                                      const MeetingTranscript& transcript) {
    QVBoxLayout* group = cardparts::column(nullptr, 7);
    QLabel* heading = report::text(title.toUpper(), 11, Theme::Weight::heavy, Theme::inkSoft);
    heading->setObjectName("groupTitle");
    group->addWidget(heading);
    for (const auto& note : notes) {
        QHBoxLayout* row = cardparts::row(8);
        row->addWidget(report::atFirstLine(new NoteBullet, 14), 0, Qt::AlignTop);
        if (note.who) {
            // A name that matches no speaker keeps this neutral fill, as the person named need not
            // have spoken. When two speakers share a name, the first one's colour is used.
            DynamicColor fill = Theme::paper;
            for (const auto& speaker : transcript.speakers)
                if (speaker.name == *note.who) {
                    fill = speakerFill(speaker.id, transcript);
                    break;
                }
            auto* tag = new Tag(SpeakerAnimal::label(*note.who), fill, speakerInk(fill));
            tag->setObjectName("who");
            row->addWidget(report::atFirstLine(tag, 14), 0, Qt::AlignTop);
        }
        QLabel* said = report::text(noteText(note), 14, Theme::Weight::regular, Theme::ink, true);
        said->setObjectName("noteText");
        row->addWidget(said, 1, Qt::AlignTop);
        row->addSpacing(4);
        // A note whose line is unknown has no moment, and the row then ends with the text.
        if (QWidget* moment = momentButton(note.line)) row->addWidget(report::atFirstLine(moment, 14), 0, Qt::AlignTop);
        QWidget* shown = cardparts::holding(row);
        shown->setObjectName("note");
        group->addWidget(shown);
    }
    QWidget* shown = cardparts::holding(group);
    shown->setObjectName("noteGroup");
    return shown;
}

// There are three outcomes: null for an unknown line, a plain time when the line has no recording,
// and otherwise a play button with the time as its label. Both widgets carry the same object name,
// so a lookup by name finds either.
QWidget* MeetingReportView::momentButton(qint64 id) {
    const auto line = model_.line(id);
    if (!line) return nullptr;
    if (!model_.recording(*line)) {
        QLabel* at = report::text(clock(line->start), 11, Theme::Weight::semibold, Theme::inkSoft);
        at->setObjectName("moment");
        return at;
    }
    QWidget* button = listenButton(id, clock(line->start), "Play this moment from the meeting");
    button->setObjectName("moment");
    return button;
}

}  // namespace quillmore
