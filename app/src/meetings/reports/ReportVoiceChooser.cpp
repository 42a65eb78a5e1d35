// "Which one is you?": every voice of the meeting with a few of its lines to play and a "That's
// me" toggle; the ticked voices go to the model, which checks what they said.
#include "meetings/reports/MeetingReportView.h"

#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/ReportBlocks.h"
#include "ui/Controls.h"
#include "ui/SpeakerAnimal.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

// Builds the panel where the user ticks their own voices. The ticks shown come from ticked():
// picked_ once the user has changed something, otherwise the voices the report already holds as
// theirs. A toggle stores the new set in picked_ and rebuilds the whole panel, so widgets keep no
// state of their own. Confirming clears picked_ and hands the set to the model; cancelling just
// drops it.
constexpr qsizetype kSamples = 3;

// The order of the cases matters: changing an earlier choice comes before anything in the
// transcript, and a call whose youBy is "maybe" gets the "maybe" text, not the call's. Without a
// transcript the last text is used.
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
    // Speaker 7 is on the call; 0 and 100 are at the microphone.
    return speaker >= 1 && speaker <= 99 ? " \u00B7 the call" : " \u00B7 your microphone";
}

// Skipping empty parts keeps doubled spaces from counting as words.
qsizetype wordCount(const QString& text) { return text.split(' ', Qt::SkipEmptyParts).size(); }

// A sample line's words on at most two lines, the second ending in an ellipsis when they need more.
class TwoLines final : public QWidget {
public:
    explicit TwoLines(QString text) : text_(std::move(text)) {
        setFont(Theme::roundedFont(13, Theme::Weight::regular));
        // Not a fixed height: a layout holds a fixed widget to its size hint, which is measured at
        // the width it had, and a line that wraps once it is narrower would lose its second line.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    const QString& text() const { return text_; }
    // The lines as drawn at `width`.
    QStringList shown(int width) const {
        // Wraps the text afresh for each call, so measuring, painting and the tooltip agree at the
        // same width.
        QTextLayout layout(text_, font());
        layout.beginLayout();
        QStringList out;
        // createLine() returns an invalid line once the text is used up; each line needs its width
        // before its length is known.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (out.size() == 1) {
                // The second line takes all the remaining text, not just what wrapped onto it, so
                // eliding adds an ellipsis exactly when the rest doesn't fit.
                out.append(fontMetrics().elidedText(text_.mid(line.textStart()).trimmed(), Qt::ElideRight, width));
                break;
            }
            out.append(text_.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return out;
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // With a line spacing of 17, two lines give 34; the height is never less than one line.
        return static_cast<int>(std::ceil(fontMetrics().lineSpacing() * std::max<qsizetype>(1, shown(width).size())));
    }
    // The extra pixel keeps the text from wrapping at its own preferred width because of rounding.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text_) + 1, heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return {40, fontMetrics().lineSpacing()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(Theme::inkSoft.current());
        qreal y = 0;
        for (const QString& line : shown(width())) {
            painter.drawText(QRectF(0, y, width(), fontMetrics().lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += fontMetrics().lineSpacing();
        }
    }
    // Whether words are cut depends on the width, so the tooltip is decided on each resize. It
    // holds the full text when the drawn lines, joined by spaces, differ from it, and is cleared
    // when they match.
    void resizeEvent(QResizeEvent*) override {
        const QStringList lines = shown(width());
        setToolTip(lines.join(' ') == text_.simplified() ? QString() : text_);
    }

private:
    QString text_;
};

}  // namespace

// Picks the longest lines, then puts them back in the order they were spoken. Lines starting at
// 10, 20, 30 and 40 and lasting 2, 9, 4 and 6 are first cut to those at 20, 40 and 30, then
// returned as 20, 30, 40.
QList<MeetingTranscript::Line> MeetingReportView::samples(const MeetingTranscript& transcript, qint64 speaker) {
    QList<MeetingTranscript::Line> out;
    // A line needs at least four words to tell a voice by; a voice with only shorter ones gets no
    // samples but can still be ticked.
    for (const auto& line : transcript.lines)
        if (line.speaker == speaker && wordCount(line.text) > 3) out.append(line);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.end - a.start > b.end - b.start; });
    // The minimum matters for short lists: resizing to three outright would pad them with blank
    // lines.
    out.resize(std::min(out.size(), kSamples));
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return out;
}

// An empty picked_ set still wins over the report: it means the user unticked everything, while no
// set means nothing was touched. If the report has you as 0 and alsoYou holding 100, the result is
// both until a click.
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
    QVBoxLayout* panel = cardparts::column(nullptr, 12);
    panel->addWidget(report::text("Which one is you?", 18, Theme::Weight::heavy, Theme::ink));
    QLabel* help = report::text(helpText(changingYou_, transcript), 13, Theme::Weight::semibold, Theme::inkSoft, true);
    help->setObjectName("help");
    panel->addWidget(help);

    // Without a transcript there are no voice rows, only the heading, help and buttons.
    for (const auto& speaker : transcript ? transcript->speakers : QList<MeetingTranscript::Speaker>{}) {
        const bool isTicked = chosen.contains(speaker.id);
        QVBoxLayout* said = cardparts::column(nullptr, 4);
        said->addWidget(report::text(SpeakerAnimal::label(speaker.name) + " \u00B7 " + duration(speaker.seconds) +
                                         whereHeard(*transcript, speaker.id),
                                     13, Theme::Weight::heavy, Theme::ink, true));
        for (const auto& line : samples(*transcript, speaker.id)) {
            QHBoxLayout* sample = cardparts::row(8);
            // The button can be null, in which case the words take the whole row.
            if (QWidget* play = recordingButton(line.id, true)) sample->addWidget(play, 0, Qt::AlignTop);
            auto* words = new TwoLines("\u201C" + line.text + "\u201D");
            words->setObjectName("sample");
            sample->addWidget(words, 1);
            said->addLayout(sample);
        }
        QHBoxLayout* row = cardparts::row(12);
        row->addLayout(said, 1);
        auto* toggle = new StickerButton("That's me", StickerButtonStyle{isTicked, true, false, std::nullopt});
        toggle->setSymbol(isTicked ? "circle-check" : "circle");
        toggle->setObjectName("thatsMe");
        // Captures the id by value because the loop variable is gone by the time of a click.
        // remove() returns false when the voice wasn't ticked, and only then is it added. The
        // first click thus copies the report's choice into picked_ with one change.
        connect(toggle, &QAbstractButton::clicked, this, [this, id = speaker.id] {
            QSet<qint64> next = ticked();
            if (!next.remove(id)) next.insert(id);
            picked_ = next;
            rebuild();
        });
        row->addWidget(toggle, 0, Qt::AlignTop);
        QWidget* shown = report::softRow(cardparts::holding(row), isTicked ? Theme::butter : Theme::card, isTicked ? 0.35 : 1);
        shown->setObjectName("voice");
        shown->setProperty("speaker", speaker.id);
        panel->addWidget(shown);
    }

    QHBoxLayout* buttons = cardparts::row(10);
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
    // The model is never given an empty choice from here; each tick rebuilds the panel and so
    // updates this.
    confirm->setEnabled(!chosen.isEmpty());
    connect(confirm, &QAbstractButton::clicked, this, [this] {
        // Must be read before picked_ is reset: afterwards ticked() would fall back to the
        // report's voices and the user's ticks would be lost.
        const QSet<qint64> chosen = ticked();
        changingYou_ = false;
        picked_.reset();
        model_.chooseYou(chosen);
        rebuild();
    });
    buttons->addWidget(confirm, 0, Qt::AlignVCenter);
    panel->addLayout(buttons);

    QWidget* shown = report::card(Theme::lilac.pastel, 18, cardparts::holding(panel), 16);
    shown->setObjectName("whoIsYou");
    return shown;
}

}  // namespace quillmore
