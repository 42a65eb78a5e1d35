// Natural rewrites: the user's longest sentences in which the check found nothing, each asked of
// the local model once for a more natural spoken wording; a wording is kept only when it really
// changes the sentence.
#include "meetings/analysis/MeetingAnalyzer.h"

#include "engine/EngineClient.h"
#include "platform/Clock.h"

#include <algorithm>

namespace quillmore {

async::Task<std::optional<QString>> MeetingAnalyzer::rewrite(QString text) {
    const qint64 started = clock_.steadyMs();
    const RewriteOutcome outcome = co_await async::Completion<RewriteOutcome>([&](auto done) {
        engine.rewrite(text, RewriteStyle::natural, "meeting", QStringLiteral("spoken"), std::move(done));
    });
    co_await rest(started);
    const auto* done = std::get_if<RewriteDone>(&outcome);
    if (!done || done->unchanged) co_return std::nullopt;
    co_return done->text;
}

async::Task<> MeetingAnalyzer::rewriteSentences(QList<Sentence> clean, MeetingReport& report,
                                                std::function<void(const MeetingReport&)> update) {
    QList<Sentence> candidates;
    for (const Sentence& sentence : clean)
        if (sentence.text.split(' ', Qt::SkipEmptyParts).size() > 7 && !sentence.text.endsWith(QChar(0x2026)))
            candidates.append(sentence);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Sentence& a, const Sentence& b) {
        return MeetingText::characters(a.text) > MeetingText::characters(b.text);
    });
    const qsizetype n = std::min(candidates.size(), rewritesAsked);
    for (qsizetype k = 1; k <= n; ++k) {
        const Sentence& sentence = candidates[k - 1];
        report.note = QString("Finding more natural ways to say it\u2026 %1 of %2").arg(k).arg(n);
        update(report);
        const std::optional<QString> wording = co_await rewrite(sentence.text);
        if (!wording || !differs(sentence.text, *wording) || onlyAddsAWord(sentence.text, *wording)) continue;
        report.natural.append({report.natural.size(), sentence.line, sentence.text, *wording});
    }
}

}  // namespace quillmore
