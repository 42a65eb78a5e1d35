// "Which one is you?": every voice of the meeting with a few of its lines to play and a "That's
// me" toggle; the ticked voices go to the model, which checks what they said.
#include "meetings/reports/MeetingReportView.h"

#include "core/Controls.h"
#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/ReportBlocks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmore {
namespace {

constexpr qsizetype kSamples = 3;

QString helpText(bool changingYou, const std::optional<MeetingTranscript>& transcript) {
    if (changingYou)
        return "Tick every voice that's yours, then check again. Play the lines to hear each one. A voice can be "
               "split in two: tick both.";
    if (transcript && transcript->youBy == "maybe")
        return "This sounds a lot like you (marked \u201CYou\u201D), but not certainly. Play the lines to hear each "
               "voice, then tick yours; Quillmore remembers it for next time.";
    if (transcript && transcript->mode == "call")
        return "More than one person was near your microphone. Play the lines to hear each voice and tick yours (a "
               "voice can be split in two: tick both). The report checks only what you said.";
    return "Everyone was on one microphone. Play the lines to hear each voice and tick yours (a voice can be split "
           "in two: tick both). The report checks only what you said, and Quillmore remembers your voice.";
}

// Where a voice of a call was heard: the microphone's voices are 0 and 100 up.
QString whereHeard(const MeetingTranscript& transcript, qint64 speaker) {
    if (transcript.mode != "call") return {};
    return speaker >= 1 && speaker <= 99 ? " \u00B7 the call" : " \u00B7 your microphone";
}

qsizetype wordCount(const QString& text) { return text.split(' ', Qt::SkipEmptyParts).size(); }

}  // namespace

QList<MeetingTranscript::Line> MeetingReportView::samples(const MeetingTranscript& transcript, qint64 speaker) {
    QList<MeetingTranscript::Line> out;
    for (const auto& line : transcript.lines)
        if (line.speaker == speaker && wordCount(line.text) > 3) out.append(line);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.end - a.start > b.end - b.start; });
    out.resize(std::min(out.size(), kSamples));
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return out;
}

QSet<qint64> MeetingReportView::ticked() const {
    if (picked_) return *picked_;
    QSet<qint64> out;
    const auto& transcript = model_.report().transcript;
    if (!transcript) return out;
    if (transcript->you) out.insert(*transcript->you);
    if (transcript->alsoYou)
        for (qint64 id : *transcript->alsoYou) out.insert(id);
    return out;
}

QWidget* MeetingReportView::whoIsYou() {
    const auto& transcript = model_.report().transcript;
    const QSet<qint64> chosen = ticked();
    QVBoxLayout* panel = report::column(12);
    panel->addWidget(report::text("Which one is you?", 18, Theme::Weight::heavy, Theme::ink));
    QLabel* help = report::text(helpText(changingYou_, transcript), 13, Theme::Weight::semibold, Theme::inkSoft, true);
    help->setObjectName("help");
    panel->addWidget(help);

    for (const auto& speaker : transcript ? transcript->speakers : QList<MeetingTranscript::Speaker>{}) {
        const bool isTicked = chosen.contains(speaker.id);
        QVBoxLayout* said = report::column(4);
        said->addWidget(report::text(SpeakerAnimal::label(speaker.name) + " \u00B7 " + duration(speaker.seconds) +
                                         whereHeard(*transcript, speaker.id),
                                     13, Theme::Weight::heavy, Theme::ink, true));
        for (const auto& line : samples(*transcript, speaker.id)) {
            auto* sample = new QHBoxLayout;
            sample->setContentsMargins(0, 0, 0, 0);
            sample->setSpacing(8);
            if (QWidget* play = recordingButton(line.id, true)) sample->addWidget(play, 0, Qt::AlignTop);
            QLabel* words = report::text("\u201C" + line.text + "\u201D", 13, Theme::Weight::regular, Theme::inkSoft, true);
            words->setObjectName("sample");
            words->setMaximumHeight(qCeil(words->fontMetrics().lineSpacing() * 2));
            sample->addWidget(words, 1);
            said->addLayout(sample);
        }
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addLayout(said, 1);
        auto* toggle = new StickerButton("That's me", StickerButtonStyle{isTicked, true, false, std::nullopt});
        toggle->setSymbol(isTicked ? "checkmark.circle.fill" : "circle");
        toggle->setObjectName("thatsMe");
        connect(toggle, &QAbstractButton::clicked, this, [this, id = speaker.id] {
            QSet<qint64> next = ticked();
            if (!next.remove(id)) next.insert(id);
            picked_ = next;
            rebuild();
        });
        row->addWidget(toggle, 0, Qt::AlignTop);
        QWidget* shown = report::softRow(report::holder(row), isTicked ? Theme::butter : Theme::card, isTicked ? 0.35 : 1);
        shown->setObjectName("voice");
        shown->setProperty("speaker", speaker.id);
        panel->addWidget(shown);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    if (changingYou_) {
        auto* cancel = new LinkAction("Cancel");
        cancel->setObjectName("cancel");
        connect(cancel, &QAbstractButton::clicked, this, [this] {
            changingYou_ = false;
            picked_.reset();
            rebuild();
        });
        buttons->addWidget(cancel, 0, Qt::AlignVCenter);
    }
    auto* confirm = new StickerButton(changingYou_ ? "Check again" : "Make the report",
                                      StickerButtonStyle{true, true, false, std::nullopt});
    confirm->setObjectName("confirm");
    confirm->setEnabled(!chosen.isEmpty());
    connect(confirm, &QAbstractButton::clicked, this, [this] {
        const QSet<qint64> chosen = ticked();
        changingYou_ = false;
        picked_.reset();
        model_.chooseYou(chosen);
        rebuild();
    });
    buttons->addWidget(confirm, 0, Qt::AlignVCenter);
    panel->addLayout(buttons);

    QWidget* shown = report::card(Theme::lilac.pastel, 18, report::holder(panel), 16);
    shown->setObjectName("whoIsYou");
    return shown;
}

}  // namespace quillmore
