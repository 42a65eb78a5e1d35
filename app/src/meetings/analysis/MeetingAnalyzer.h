// Turns a finished meeting's transcript, once the user's voice is known, into the rest of its
// report: the user's mistakes and clarity questions, natural rewrites of the user's longer
// sentences, the about text, notes and title, and phrases of the other speakers worth borrowing.
// All language work goes to the engine, one request at a time, each model request followed by a
// pause that keeps the local model busy no more than the user's share of the time. The analyzer
// keeps no state of its own, so one serves every meeting. Main thread.
#pragma once

#include "base/Async.h"
#include "meetings/analysis/MeetingReport.h"
#include "meetings/analysis/MeetingText.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quillmore {

class Clock;
class EngineClient;
class Scheduler;
class Settings;

class MeetingAnalyzer {
public:
    // One sentence of the user: the transcript line it comes from and its tidied text.
    struct Sentence {
        qint64 line = 0;
        QString text;
        bool operator==(const Sentence&) const = default;
    };
    struct Sentences {
        QList<Sentence> sentences;
        qint64 unclear = 0;  // left out because the recognition was unsure of them
    };
    // The unit of one check: sentences joined by single spaces.
    struct Chunk {
        struct Part {
            qint64 line = 0;
            QString sentence;
            qsizetype location = 0;  // UTF-16 units into text
            qsizetype length = 0;
            bool operator==(const Part&) const = default;
        };
        QString text;
        QList<Part> parts;
        bool operator==(const Chunk&) const = default;
    };
    struct ParsedNotes {
        std::optional<QString> about;
        QList<MeetingReport::Note> notes;
    };
    struct Summary {
        std::optional<QString> title;
        std::optional<QString> about;
        QList<MeetingReport::Note> notes;
    };
    struct PhraseLine {
        QString expression;
        QString meaning;
        bool operator==(const PhraseLine&) const = default;
    };

    static constexpr qint64 defaultCheckChars = 350;
    static constexpr qsizetype sentencesChecked = 90;
    static constexpr qsizetype rewritesAsked = 6;
    static constexpr qsizetype notesChunkCharacters = 54'000;
    static constexpr qsizetype phrasesChunkCharacters = 7'000;

    MeetingAnalyzer(EngineClient& engine, Settings& settings, Clock& clock, Scheduler& scheduler);

    EngineClient& engine;

    // The whole analysis of `report`'s transcript; `update` gets the report at each step with
    // everything found so far. Leaves stage and started alone; never fails.
    async::Task<> analyze(MeetingReport& report, std::function<void(const MeetingReport&)> update);
    // Sends `mistake` to the learner's practice as an accepted fix; does not wait.
    void addToPractice(const MeetingReport::Mistake& mistake);

    // --- Checking what the user said -------------------------------------------------------
    static const QSet<QString>& fillers();
    static const QHash<QString, QString>& spokenForms();
    static Sentences sentences(const MeetingTranscript& transcript);
    static QStringList split(const QString& text);
    static QString clean(const QString& sentence);
    static QList<Chunk> chunks(const QList<Sentence>& sentences, qsizetype limit);
    static bool keep(const Issue& issue);
    static bool differs(const QString& a, const QString& b);
    // Lower-cased words of letters, numbers and apostrophes, with a space before, between and
    // after them.
    static QString norm(const QString& text);
    static bool completesCutOff(const Issue& issue, const QString& sentence);
    static bool onlyAddsAWord(const QString& a, const QString& b);
    // Of more than `count` sentences, `count` spread evenly from the first.
    static QList<Sentence> sample(const QList<Sentence>& sentences, qsizetype count);

    // --- Notes and title -------------------------------------------------------------------
    static const MeetingText::Pattern& aboutTheMeeting();
    static QStringList transcriptChunks(const MeetingTranscript& transcript, qsizetype limit);
    static ParsedNotes notes(const QString& answer, const MeetingTranscript& transcript);
    static std::optional<qint64> quoteLine(const QString& quote, const MeetingTranscript& transcript);
    static qsizetype commonInOrder(const QStringList& a, const QStringList& b);
    static std::optional<QString> owner(const QString& task, const MeetingTranscript& transcript);
    // The text the title is asked from: the about and the first six notes.
    static QString titleText(const QString& about, const QList<MeetingReport::Note>& notes);
    static std::optional<QString> title(const QString& answer);

    // --- Phrases ---------------------------------------------------------------------------
    static QList<PhraseLine> phraseLines(const QString& answer);
    static QSet<QString> droppedPhrases(const QString& answer);
    static std::optional<MeetingTranscript::Line> line(const QString& saying, const MeetingTranscript& transcript);

private:
    // A model answer, or why there is none.
    struct Answer {
        std::optional<QString> text;
        QString error;  // the engine's error when the request failed
    };

    async::Task<Answer> generate(QString system, QString text, qint64 maxTokens, std::optional<QString> grammar,
                                 bool longContext);
    // Pauses after a request sent at `startedMs` (steady clock) so that the model works at most
    // its share of the time.
    async::Task<> rest(qint64 startedMs);
    // The kept findings of one chunk, and whether the model's check was among them.
    struct Checked {
        QList<Issue> issues;
        bool byModel = false;
    };
    async::Task<Checked> check(QString text);
    // Files the findings of `chunk` into the report; gives the chunk's sentences that got none.
    static QList<Sentence> record(const Chunk& chunk, const QList<Issue>& issues, MeetingReport& report);
    async::Task<> rewriteSentences(QList<Sentence> clean, MeetingReport& report,
                                   std::function<void(const MeetingReport&)> update);
    async::Task<std::optional<QString>> rewrite(QString text);
    async::Task<Summary> summarize(MeetingTranscript transcript);
    async::Task<std::optional<QString>> meetingTitle(QString about, QList<MeetingReport::Note> notes);
    async::Task<QList<MeetingReport::Phrase>> phrases(MeetingTranscript transcript);
    async::Task<QList<MeetingReport::Phrase>> checkedPhrases(QList<MeetingReport::Phrase> phrases);

    Settings& settings_;
    Clock& clock_;
    Scheduler& scheduler_;
};

}  // namespace quillmore
