// The analysis of one meeting: the check of the user's sentences, natural rewrites, the summary
// with notes and title, and phrases to borrow, in that order, one request at a time. The report's
// note names the step under way, and each step hands the report on with what it found so far.
#include "meetings/analysis/MeetingAnalyzer.h"

#include "base/Log.h"
#include "platform/Clock.h"
#include "preferences/Settings.h"

namespace quillmore {

async::Task<> MeetingAnalyzer::analyze(MeetingReport& report, std::function<void(const MeetingReport&)> update) {
    if (!report.transcript) co_return;
    const MeetingTranscript transcript = *report.transcript;

    const Sentences found = sentences(transcript);
    report.skippedUnclear = found.unclear;
    const QList<Sentence> checkedSentences = sample(found.sentences, sentencesChecked);
    report.mistakes.clear();
    report.clarity.clear();
    report.natural.clear();
    report.checked = 0;
    report.rulesOnly = false;

    const qint64 chars = settings_.meetingCheckChars();
    const qsizetype limit = settings_.meetingCheckEachSentence() ? 0 : chars > 0 ? chars : defaultCheckChars;
    const QList<Chunk> pieces = chunks(checkedSentences, limit);
    const qint64 checkStarted = clock_.steadyMs();
    QList<Sentence> clean;
    for (qsizetype k = 1; k <= pieces.size(); ++k) {
        const Chunk& chunk = pieces[k - 1];
        report.note = QString("Checking what you said\u2026 %1 of %2").arg(k).arg(pieces.size());
        update(report);
        const Checked found = co_await check(chunk.text);
        if (!found.byModel) report.rulesOnly = true;
        clean += record(chunk, found.issues, report);
    }
    Log::info(QString("meeting: checked %1 sentences in %2 calls, %3s: %4 mistakes, %5 clarity questions")
                  .arg(report.checked)
                  .arg(pieces.size())
                  .arg((clock_.steadyMs() - checkStarted) / 1000)
                  .arg(report.mistakes.size())
                  .arg(report.clarity.size()));
    update(report);

    co_await rewriteSentences(clean, report, update);

    report.note = QStringLiteral("Writing the summary\u2026");
    update(report);
    const Summary summary = co_await summarize(transcript);
    report.title = summary.title;
    report.about = summary.about;
    report.notes = summary.notes;

    report.note = QStringLiteral("Picking phrases to borrow\u2026");
    update(report);
    report.phrases = co_await phrases(transcript);
}

}  // namespace quillmore
