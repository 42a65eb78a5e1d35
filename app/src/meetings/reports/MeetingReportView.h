// The report window's page for one meeting: the header, then the progress, failure or voice-picker
// card, then the sections the report holds so far (statistics, summary, mistakes, clarity,
// natural wording, phrases, transcript). It follows the model: the page is made again for every
// published report, and the play controls follow the line playing. Main thread.
#pragma once

#include "meetings/MeetingTranscript.h"
#include "meetings/analysis/MeetingReport.h"
#include "preferences/Theme.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace quillmore {

class MeetingReportModel;
class Pasteboard;
struct StyledText;

class MeetingReportView : public QWidget {
    Q_OBJECT

public:
    // `pasteboard` takes the summary's "Copy".
    MeetingReportView(MeetingReportModel& model, Pasteboard& pasteboard, bool showTranscript = false,
                      bool changingYou = false, QWidget* parent = nullptr);

    MeetingReportModel& model() const { return model_; }
    bool showTranscript() const { return showTranscript_; }
    bool changingYou() const { return changingYou_; }
    const std::optional<QSet<qint64>>& picked() const { return picked_; }
    // The page's pieces, top to bottom, each named for what it is ("header", "progress",
    // "failed", "whoIsYou", "stats", "summary", "mistakes", "clarity", "natural", "phrases",
    // "transcript").
    QList<QWidget*> pieces() const;
    QWidget* piece(const QString& name) const;
    QScrollArea* scroll() const { return scroll_; }

    // Under the header's title: the start, and with a transcript its length and how the user's
    // voice was found.
    static QString subtitle(const MeetingReport& report);

    // Shared by the sections and the menu panel.
    static QString duration(double seconds);  // "42 min", "29 s"
    static QString clock(double seconds);     // "12:05"
    static std::optional<QString> foundYou(const MeetingTranscript& transcript);
    // The user's voices count as one.
    static int voices(const MeetingTranscript& transcript);
    static DynamicColor speakerFill(qint64 speaker, const MeetingTranscript& transcript);
    // The words of a speaker's tag on that fill: the user's butter keeps its own dark ink.
    static DynamicColor speakerInk(DynamicColor fill);
    static bool isYou(qint64 speaker, const MeetingTranscript& transcript);

    // Up to three of a voice's longer lines, longest first chosen, shown in the order spoken.
    static QList<MeetingTranscript::Line> samples(const MeetingTranscript& transcript, qint64 speaker);

    // The statistics row's numbers: the user's share of the words in percent, and words a
    // minute (0 when the user spoke 20 seconds or less).
    static int share(const MeetingTranscript& transcript);
    static int rate(const MeetingTranscript& transcript);
    // A note's text as its row shows it: "<who> will …" loses the name next to the name's tag.
    static QString noteText(const MeetingReport::Note& note);

    // A mistake's sentence with its fix marked in place; the said and suggestion lines of a
    // clarity question.
    static StyledText trackChanges(const MeetingReport::Mistake& mistake);
    static StyledText highlighted(const QString& text, qsizetype location, qsizetype length, bool strike,
                                  std::optional<DynamicColor> color);
    static QString categoryName(const QString& category);
    static QString clarityName(const QString& category);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    // Makes one piece again in its place.
    void replace(const QString& name, QWidget* fresh);
    void content(QVBoxLayout& page);
    QWidget* header();
    QWidget* progress();
    QWidget* failed();
    QWidget* whoIsYou();
    QWidget* stats(const MeetingTranscript& transcript);
    QWidget* summary(const MeetingTranscript& transcript);
    QWidget* noteGroup(const QString& title, const QList<MeetingReport::Note>& notes,
                       const MeetingTranscript& transcript);
    QWidget* momentButton(qint64 line);
    QWidget* mistakes();
    QWidget* mistakeRow(const MeetingReport::Mistake& mistake);
    QWidget* practiceControl(const MeetingReport::Mistake& mistake);
    QWidget* clarity();
    QWidget* natural();
    QWidget* phrases();
    QWidget* transcript(const MeetingTranscript& transcript);
    // The play control of a transcript line; none without the line or its recording.
    QWidget* recordingButton(qint64 line, bool compact);
    // A play button of the line that turns active while the line plays.
    QWidget* listenButton(qint64 line, std::optional<QString> label, const QString& help);
    QSet<qint64> ticked() const;

    MeetingReportModel& model_;
    Pasteboard& pasteboard_;
    bool showTranscript_;
    bool changingYou_;
    std::optional<QSet<qint64>> picked_;
    QScrollArea* scroll_;
    QWidget* page_ = nullptr;
};

}  // namespace quillmore
